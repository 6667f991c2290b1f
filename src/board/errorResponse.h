// An error as HTTP sends it: its status, {"error": CODE, "reason": TEXT} and
// Retry-After when the client should come back. Every error answer of the
// board, the HTTP layer's own among them, is made here.
#pragma once

#include "board/boardErrors.h"
#include "board/httpMessage.h"

HttpResponse errorResponse(const BoardProblem& problem);
inline HttpResponse errorResponse(BoardError error) { return errorResponse(problemOf(error)); }
