// The start-up log's lines written by the initiator's steps.
#pragma once

#include <string>
#include <vector>

// Appends each line to the start-up log (CP932, one line each).
void AppendStartLog(const std::vector<std::string>& lines);
