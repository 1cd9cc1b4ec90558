// The desktop's dialogs in the environment's language, read over the accessibility bus as a
// screen reader reads them: GTK's own buttons in GTK's translation for the locale, the program's
// own words as they stand.
#include <gtest/gtest.h>
#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e_linux/dialog_reader.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
// GTK's translation of one of its button labels under that locale, named as a screen reader names
// the button: without the mnemonic's underscore. Empty where the system has no such locale.
std::string GtkButtonName(const char* locale, const char* label) {
    const locale_t named = newlocale(LC_ALL_MASK, locale, static_cast<locale_t>(0));
    if (!named) return "";
    const locale_t previous = uselocale(named);
    bindtextdomain("gtk30", KINORA_GTK_LOCALE_DIR);
    bind_textdomain_codeset("gtk30", "UTF-8");
    const std::string translated = dgettext("gtk30", label);
    uselocale(previous);
    freelocale(named);
    std::string name;
    for (size_t i = 0; i < translated.size(); ++i) {
        if (translated[i] == '_' && i + 1 < translated.size()) ++i;  // "__" is an underscore
        name += translated[i];
    }
    return name;
}

// A character of the CJK Unified Ideographs (U+4E00 to U+9FFF: lead bytes E4 to E9 in UTF-8).
bool HasChineseCharacter(const std::string& utf8) {
    for (unsigned char byte : utf8)
        if (byte >= 0xE4 && byte <= 0xE9) return true;
    return false;
}

// What GTK's catalogue gives for the locale: its English labels themselves, or other words.
enum class Words { English, Translated, Chinese };

struct Language {
    const char* name;
    const char* locale;
    Words words;
};

void PrintTo(const Language& l, std::ostream* out) { *out << l.name; }

class EveryLanguage : public testing::TestWithParam<Language> {
protected:
    void SetUp() override { unsetenv("LANGUAGE"); }  // the test's own look-ups: the locale alone
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
    }
    // The chart window, once it has the focus and shows the picture: a key pressed before the
    // program looks at its keys is lost.
    Window WaitForChart() {
        return ::WaitForChart(x, pid);
    }
    XSession x;
    pid_t pid = 0;
};

// The question, the fallback question (F1 on a display without a 640 x 480 mode) and the closing
// notice: No, No, then OK, which ends the program with 1.
TEST_P(EveryLanguage, TheDialogsButtonsAreGtksOwnInTheLocalesLanguage) {
    const Language& language = GetParam();
    const std::string yes = GtkButtonName(language.locale, "_Yes");
    const std::string no = GtkButtonName(language.locale, "_No");
    const std::string ok = GtkButtonName(language.locale, "_OK");
    ASSERT_FALSE(yes.empty()) << "no locale " << language.locale << ": run scripts/setup.sh";
    if (language.words == Words::English) {
        EXPECT_EQ(yes, "Yes");
        EXPECT_EQ(no, "No");
        EXPECT_EQ(ok, "OK");
    } else {
        EXPECT_NE(yes, "Yes");
        EXPECT_NE(no, "No");
    }
    if (language.words == Words::Chinese) {
        for (const std::string& name : {yes, no, ok}) EXPECT_TRUE(HasChineseCharacter(name)) << name;
    }

    ASSERT_TRUE(StartXSession(x, 1024, 768));
    const std::string err = RunFilePath(std::string("dialog-language-") + language.name);
    // No desktop settings: the buttons in GTK's own order.
    pid = StartProgram(x, KINORA_PROGRAM_DIR "/kinora",
                       {std::string("LC_ALL=") + language.locale, "LANGUAGE",
                        "XDG_CONFIG_HOME=" + RunFilePath("no-settings")},
                       err);
    const Window question = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(question, 0u) << "no question";
    EXPECT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{StartupCaptionText, LongQuestionText}));
    EXPECT_EQ(ReadDialogButtons(x, "kinora"), (std::vector<std::string>{no, yes}));
    PressKey(x, question, "Escape");

    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u) << "no chart window";
    // Nothing for a terminal it was started from. (A reader that first meets the program after
    // a dialog of it has gone makes GTK's accessibility bridge complain there of that dialog's
    // objects: the later boxes' words are GTK's own.)
    EXPECT_EQ(ReadFile(err), "");
    PressKey(x, chart, "F1");  // held until the program has seen it
    const Window fallback = WaitForWindow(x, FallbackCaption);
    ASSERT_NE(fallback, 0u) << "no fallback question; chart windows: " << ChartWindows(x, pid).size()
                            << (WindowExists(x, chart) ? ", the first one still there" : "")
                            << (IsRunning(pid) ? "" : ", the program ended");
    // The chart window took the keyboard with it, and with no window manager nobody hands it on:
    // the box gets it as a click on it would give it.
    XSetInputFocus(x.connection, fallback, RevertToPointerRoot, CurrentTime);
    XSync(x.connection, False);
    EXPECT_EQ(ReadDialog(x, "kinora"), (std::vector<std::string>{FallbackCaption, FallbackQuestion}));
    EXPECT_EQ(ReadDialogButtons(x, "kinora"), (std::vector<std::string>{no, yes}));
    PressKey(x, fallback, "Escape");

    const Window notice = WaitForWindow(x, "ERROR");
    ASSERT_NE(notice, 0u) << "no closing notice";
    EXPECT_EQ(ReadDialog(x, "kinora"),
              (std::vector<std::string>{"ERROR", ClosingNotice}));
    EXPECT_EQ(ReadDialogButtons(x, "kinora"), std::vector<std::string>{ok});
    PressKey(x, notice, "Return");
    EXPECT_EQ(WaitForExit(pid, 10), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage,
                         testing::Values(Language{"c_utf8", "C.UTF-8", Words::English},
                                         Language{"en_us_utf8", "en_US.UTF-8", Words::English},
                                         Language{"de_de_utf8", "de_DE.UTF-8", Words::Translated},
                                         Language{"zh_cn_utf8", "zh_CN.UTF-8", Words::Chinese},
                                         Language{"zh_cn_gbk", "zh_CN.GBK", Words::Chinese}),
                         [](const testing::TestParamInfo<Language>& info) {
                             return info.param.name;
                         });
}  // namespace
