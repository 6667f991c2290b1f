// A folder of the benchmarks' own for the score file, so that no run reads
// (and so creates) the build's Graph/highscore.dat; removed at exit.
#pragma once

const char* benchScoreFolder();
