// Sine and cosine from +, -, *, / and floor alone, so sounds and shapes built
// from them are bit-identical whatever the maths library.
#pragma once

constexpr double kPi = 3.14159265358979323846;

double waveSin(double x);
double waveCos(double x);
double waveExp(double x);
// Amplitude of a level in dB (0 dB is 1), for envelopes drawn in decibels.
double fromDecibels(double db);
