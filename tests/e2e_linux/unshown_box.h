#pragma once

// What a program writes to standard error for a box it could not show.
#include <gtest/gtest.h>

#include <string>

// The words of a box that could not be shown, in UTF-8, with the answer given for the user.
testing::AssertionResult ReportsUnshownBox(const std::string& err, const std::string& caption,
                                           const std::string& text, const std::string& answer);
