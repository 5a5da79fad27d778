// Where the help viewer is sent: the help file beside the main program, the topic as given.
#include <gtest/gtest.h>

#include <framework/HtmlHelp.h>

namespace {

struct HelpPathCase {
    const char* folder;
    const char* path;
    const char* expected;
};

TEST(HelpPathBesideProgram, ABareHelpFileIsTheOneBesideTheProgram) {
    const HelpPathCase cases[] = {
        {"C:\\Program Files\\Brisvane", "bvxhelp.chm::/Using Brisvane/howtostart.html",
         "C:\\Program Files\\Brisvane\\bvxhelp.chm::/Using Brisvane/howtostart.html"},
        {"C:\\Brisvane", "bvxhelp.chm::/Using Brisvane/Modules/InternetAndNetwork/networkstat.html",
         "C:\\Brisvane\\bvxhelp.chm::/Using Brisvane/Modules/InternetAndNetwork/networkstat.html"},
        {"C:\\Brisvane", "bvxhelp.chm", "C:\\Brisvane\\bvxhelp.chm"},
        // A file that names its folder, or its drive, is taken as it is.
        {"C:\\Brisvane", "D:\\help\\bvxhelp.chm::/a.html", "D:\\help\\bvxhelp.chm::/a.html"},
        {"C:\\Brisvane", "..\\bvxhelp.chm::/a.html", "..\\bvxhelp.chm::/a.html"},
        {"C:\\Brisvane", "sub/bvxhelp.chm::/a.html", "sub/bvxhelp.chm::/a.html"},
        {"C:\\Brisvane", "D:bvxhelp.chm::/a.html", "D:bvxhelp.chm::/a.html"},
        // Slashes and colons of the topic are no folder of the file.
        {"C:\\Brisvane", "bvxhelp.chm::/Using Brisvane/a.html",
         "C:\\Brisvane\\bvxhelp.chm::/Using Brisvane/a.html"},
        // Without the program's folder the path stays.
        {"", "bvxhelp.chm::/a.html", "bvxhelp.chm::/a.html"},
    };
    for (const HelpPathCase& c : cases)
        EXPECT_EQ(HelpPathBesideProgram(c.folder, c.path), c.expected) << c.path;
}

}  // namespace
