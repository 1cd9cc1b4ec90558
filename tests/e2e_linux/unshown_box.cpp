/*
 * Finds a box's caption and text in a program's standard error, then checks the answer closing the
 * line that follows, whatever reason stands between.
 */
#include "tests/e2e_linux/unshown_box.h"

testing::AssertionResult ReportsUnshownBox(const std::string& err, const std::string& caption,
                                           const std::string& text, const std::string& answer) {
    const std::string head = caption + "\n" + text + "\n(this message box could not be shown: ";
    const size_t at = err.find(head);
    if (at == std::string::npos) return testing::AssertionFailure() << "no box " << caption;
    const size_t end = err.find('\n', at + head.size());
    const std::string tail = "; answered " + answer + ")";
    // An unfinished last line fails too; the size check keeps the unsigned subtraction below from
    // wrapping.
    if (end == std::string::npos || end < tail.size() ||
        err.compare(end - tail.size(), tail.size(), tail) != 0)
        return testing::AssertionFailure() << "box " << caption << " not " << tail;
    return testing::AssertionSuccess();
}
