#pragma once

// Reads a program's dialog as a screen reader does: over the session's accessibility bus.
#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"

// The dialog's name and the text of each of its showing labels, as the accessibility bus gives
// them; empty, failing the test with what the bus showed instead, when the program shows no
// dialog there within the timeout.
std::vector<std::string> ReadDialog(const XSession& session, const std::string& program,
                                    double timeoutSeconds = 10);
// The names of the dialog's buttons, in the order a screen reader meets them (the order they
// are shown in); empty as above.
std::vector<std::string> ReadDialogButtons(const XSession& session, const std::string& program,
                                           double timeoutSeconds = 10);
