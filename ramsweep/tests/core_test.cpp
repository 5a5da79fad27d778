#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <common/BrisvaneNames.h>

#include "ramsweep/CommandLine.h"
#include "ramsweep/MemoryFigures.h"
#include "ramsweep/TrayRules.h"

namespace {

// A quoted program name ends at its closing quote and an unquoted one at the first blank. Blanks
// and tabs before the tail are dropped, but a blank at its end stays. With no closing quote the
// whole line counts as the name and the tail is empty.
TEST(CommandTail, SkipsTheProgramNameAndTheBlanksBehindIt) {
    struct Case {
        const char* processLine;
        const char* tail;
    } cases[] = {
        {"\"C:\\Brisvane\\modules\\Ramward.Recovery\\Ramsweep.exe\" cmd_startandoptimize",
         "cmd_startandoptimize"},
        {"\"C:\\Program Files\\R.exe\"   cmd_startandoptimize ", "cmd_startandoptimize "},
        {"\"C:\\Program Files\\R.exe\"\tbvxopt_app=\"x\"", "bvxopt_app=\"x\""},
        {"Ramsweep.exe  CMD_STARTANDOPTIMIZE", "CMD_STARTANDOPTIMIZE"},
        {"\"C:\\Program Files\\R.exe\"", ""},
        {"Ramsweep.exe", ""},
        {"\"C:\\unclosed name", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(CommandTail(c.processLine), c.tail) << c.processLine;
}

// The comparison is exact in case and length. Since CommandTail keeps a trailing blank, a start
// line ending in one is not taken as the command word, and WinMain treats it as a shortcut launch.
TEST(CommandTail, TellsTheCommandWordOnlyWhenExact) {
    EXPECT_TRUE(IsStartAndOptimizeCommand("cmd_startandoptimize"));
    EXPECT_FALSE(IsStartAndOptimizeCommand("cmd_startandoptimize "));
    EXPECT_FALSE(IsStartAndOptimizeCommand("CMD_STARTANDOPTIMIZE"));
    EXPECT_FALSE(IsStartAndOptimizeCommand(""));
}

struct ParseCase {
    const char* line;
    const char* command;
    const char* folder;
};

TEST(ParseShortcutArguments, BuildsTheCommandAndFolderWithTheValuesAsWritten) {
    const ParseCase cases[] = {
        {"bvxopt_app=\"C:\\Tools\\App.exe\" bvxopt_arg=\"-X\" bvxopt_startin=\"C:\\Tools\"",
         "\"C:\\Tools\\App.exe\" -X", "C:\\Tools"},
        {"bvxopt_startin=\"C:\\Tools\"--bvxopt_arg=\"-X\";bvxopt_app=\"C:\\Tools\\App.exe\"",
         "\"C:\\Tools\\App.exe\" -X", "C:\\Tools"},
        {"bvxopt_app=\"C:\\Tools\\App.exe\"", "\"C:\\Tools\\App.exe\"", ""},
        {"bvxopt_arg=\"Notepad.exe Readme.txt\"", "Notepad.exe Readme.txt", ""},
        {"BVXOPT_APP=\"X.EXE\" BVXOPT_STARTIN=\"D:\\\"", "\"X.EXE\"", "D:\\"},
        // A parameter holding a double quote ends there; a later key is still found.
        {"bvxopt_app=\"a.exe\" bvxopt_arg=\"say \"hi\" now\" bvxopt_startin=\"c:\\w\"",
         "\"a.exe\" say ", "c:\\w"},
        // A key without its closing quote counts as missing.
        {"bvxopt_arg=\"-q\" bvxopt_app=\"c:\\a.exe", "-q", ""},
        {"bvxopt_app=\"\" bvxopt_arg=\"\" bvxopt_startin=\"\"", "\"\" ", ""},
        {"bvxopt_app=\"a.exe\" bvxopt_app=\"b.exe\"", "\"a.exe\"", ""},
        {"cmd_startandoptimize ", "", ""},
        {"", "", ""},
    };
    for (const ParseCase& c : cases) {
        std::string line = c.line;
        char command[kShortcutBufferSize] = "junk";
        char folder[kShortcutBufferSize] = "junk";
        EXPECT_TRUE(ParseShortcutArguments(&line[0], command, folder)) << c.line;
        EXPECT_STREQ(command, c.command) << c.line;
        EXPECT_STREQ(folder, c.folder) << c.line;
    }
}

TEST(ParseShortcutArguments, FindsKeysInAnyCaseAndLeavesTheLineAsItIs) {
    const char line[] = "BvxOpt_App=\"\xC4Z.EXE\" bvxopt_ARG=\"-Name Smith\" X[]";
    char command[kShortcutBufferSize], folder[kShortcutBufferSize];
    ASSERT_TRUE(ParseShortcutArguments(line, command, folder));
    EXPECT_STREQ(line, "BvxOpt_App=\"\xC4Z.EXE\" bvxopt_ARG=\"-Name Smith\" X[]");
    EXPECT_STREQ(command, "\"\xC4Z.EXE\" -Name Smith");
}

TEST(ParseShortcutArguments, StartsNothingWhenAValueWouldNotFit) {
    struct Case {
        size_t programLength, parametersLength, folderLength;
        bool fits;
    } cases[] = {
        {257, 0, 0, true},                          // quote, 257, quote: 259 characters
        {258, 0, 0, false},   {100, 156, 0, true},  // 2 + 100 + blank + 156 = 259
        {100, 157, 0, false}, {0, 259, 0, true},    // parameters alone, no blank
        {0, 260, 0, false},   {10, 0, 259, true},  {10, 0, 260, false},
    };
    for (const Case& c : cases) {
        std::string line;
        if (c.programLength) line += "bvxopt_app=\"" + std::string(c.programLength, 'p') + "\" ";
        if (c.parametersLength)
            line += "bvxopt_arg=\"" + std::string(c.parametersLength, 'a') + "\" ";
        if (c.folderLength) line += "bvxopt_startin=\"" + std::string(c.folderLength, 'f') + "\"";
        char command[kShortcutBufferSize + 8];
        char folder[kShortcutBufferSize + 8];
        std::memset(command, 'x', sizeof(command));
        std::memset(folder, 'x', sizeof(folder));
        EXPECT_EQ(ParseShortcutArguments(&line[0], command, folder), c.fits) << line.size();
        if (c.fits) {
            EXPECT_LT(std::strlen(command), kShortcutBufferSize);
            EXPECT_EQ(std::strlen(folder), c.folderLength);
        } else {
            EXPECT_STREQ(command, "");
            EXPECT_STREQ(folder, "");
        }
        EXPECT_EQ(command[kShortcutBufferSize], 'x');  // nothing written past the buffer
        EXPECT_EQ(folder[kShortcutBufferSize], 'x');
    }
}

// What the reader and the start after it can hand on as the page wrote it: the page
// refuses the rest when it creates the shortcut.
TEST(CheckShortcutValues, NamesTheValueThatWouldNotArriveAsItStands) {
    using F = ShortcutValueFault;
    const struct Case {
        std::string program, parameters, folder;
        F fault;
    } cases[] = {
        {"C:\\Tools\\App.exe", "-x hello", "C:\\Tools", F::None},
        {"C:\\Tools\\App.exe", "", "", F::None},
        {"", "", "", F::None},
        {"c:\\a.exe", "-name \"john smith\" -v", "", F::Parameters},
        {"c:\\a.exe", "-v \"", "", F::Parameters},
        {"c:\\a.exe", "-Name", "", F::None},
        {"c:\\a.exe", "\xC4\xE4 {}[]%~", "", F::None},
        {"c:\\a\"b.exe", "", "", F::Program},
        {std::string(256, 'p'), "", "", F::None},
        {std::string(257, 'p'), "", "", F::Program},
        {std::string(275, 'p'), "", "", F::Program},
        {std::string(200, 'p'), std::string(56, 'a'), "", F::None},
        {std::string(200, 'p'), std::string(57, 'a'), "", F::TooLong},
        {"", std::string(256, 'a'), "", F::None},
        {"", std::string(257, 'a'), "", F::TooLong},
        {"c:\\a.exe", "", std::string(258, 'f'), F::None},
        {"c:\\a.exe", "", std::string(259, 'f'), F::Folder},
        {"c:\\a.exe", "", std::string(258, 'f') + "\\", F::None},
        {"c:\\a.exe", "", std::string(259, 'f') + "\\", F::Folder},
        {"c:\\a.exe", "", "C:\\\"Games", F::Folder},
        // A value ending in a later key's text: the reader would take the key from there.
        {"c:\\x bvxopt_startin=", "", "c:\\w", F::Program},
        {"c:\\a.exe", "-o bvxopt_startin=", "c:\\w", F::Parameters},
        {"c:\\x BVXOPT_ARG=", "-q", "", F::Program},
        {"c:\\a.exe", "-o bvxopt_arg=", "c:\\w", F::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.substr(0, 40) + " | " + c.parameters.substr(0, 40) + " | " +
                     c.folder.substr(0, 40));
        EXPECT_EQ(CheckShortcutValues(c.program.c_str(), c.parameters.c_str(), c.folder.c_str()),
                  c.fault);
        if (c.fault != F::None) continue;
        // What is let through comes back from the reader whole.
        std::vector<char> line(c.program.size() + c.parameters.size() + c.folder.size() +
                               sizeof(kShortcutArgumentsFormat));
        std::snprintf(line.data(), line.size(), kShortcutArgumentsFormat, c.program.c_str(),
                      c.parameters.c_str(), c.folder.c_str());
        char command[kShortcutBufferSize], folder[kShortcutBufferSize];
        ASSERT_TRUE(ParseShortcutArguments(line.data(), command, folder));
        EXPECT_EQ(command, "\"" + c.program + "\" " + c.parameters);
        EXPECT_EQ(folder, c.folder);
    }
}

TEST(MemoryFigures, RoundThroughSinglePrecision) {
    struct Case {
        uint64_t bytes;
        int32_t down, up;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 1},
        {1048575, 0, 1},
        {1048576, 1, 1},
        {1048577, 1, 2},
        {1073741823, 1024, 1024},  // one byte short of 1 GB already counts as 1024
        {1073741824 - 100, 1023, 1024},
        {8589934592ull - 200, 8192, 8192},  // the larger the figure, the more bytes it forgives
        {8589934592ull - 400, 8191, 8192},
        {8589934592ull + 1, 8192, 8192},
        {25272791040ull, 24102, 24103},  // above 4 GB: no 32-bit truncation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MegabytesRoundedDown(c.bytes), c.down) << c.bytes;
        EXPECT_EQ(MegabytesRoundedUp(c.bytes), c.up) << c.bytes;
    }
    EXPECT_EQ(WholeMegabytes(1073741823), 1023u);
    EXPECT_EQ(WholeMegabytes(25272791040ull), 24102u);
}

// The count is percent times total over 100, rounded down, with the percentage capped first: 1 %
// of 6442450944 is 64424509.44 and gives 64424509.
TEST(MemoryFigures, TouchCountStaysInsideTheBlock) {
    struct Case {
        uint32_t percent;
        uint64_t total, count;
    } cases[] = {
        {0, 4u << 20, 0},
        {25, 4u << 20, 1u << 20},
        {33, 1000, 330},
        {100, 4u << 20, 4u << 20},
        {150, 4u << 20, 4u << 20},          // capped at 100
        {0xFFFFFFFFu, 4u << 20, 4u << 20},  // a stored -1 as well
        {50, 10ull << 30, 5ull << 30},      // beyond 32 bits
        {1, 6442450944ull, 64424509},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchByteCount(c.percent, c.total), c.count) << c.percent << " " << c.total;
}

TEST(MemoryFigures, RecordHoldsTheRunAndZeroReserve) {
    const RecoveryLogRecord r =
        MakeRecoveryLogRecord(1700000000, RecoveryReason::Shortcut, kRecoveryOutOfMemory, 150,
                              (200ull << 20) + 4096, (300ull << 20) + 4096);
    EXPECT_EQ(r.time, 1700000000);
    EXPECT_EQ(r.reason, 2);
    EXPECT_EQ(r.status, 14u);
    EXPECT_EQ(r.percent, 150u);  // as read, not capped
    EXPECT_EQ(r.freeBeforeMB, 200);
    EXPECT_EQ(r.freeAfterMB, 301);
    for (uint8_t b : r.reserved) ASSERT_EQ(b, 0);
}

TEST(TrayRules, PriorityClassForEachSetting) {
    const struct {
        uint32_t setting;
        DWORD priorityClass;
    } cases[] = {{0, IDLE_PRIORITY_CLASS},          {1, NORMAL_PRIORITY_CLASS},
                 {2, HIGH_PRIORITY_CLASS},          {3, REALTIME_PRIORITY_CLASS},
                 {4, IDLE_PRIORITY_CLASS},          {7, IDLE_PRIORITY_CLASS},
                 {0xFFFFFFFFu, IDLE_PRIORITY_CLASS}};
    for (const auto& c : cases)
        EXPECT_EQ(PriorityClassFor(c.setting), c.priorityClass) << c.setting;
}

TEST(TrayRules, MonitorPeriodNeverBelowOneSecond) {
    EXPECT_EQ(MonitorPeriodMs(0), 1000u);
    EXPECT_EQ(MonitorPeriodMs(1), 1000u);
    EXPECT_EQ(MonitorPeriodMs(3), 3000u);
}

TEST(TrayRules, LargeIntervalsGiveTheLongestPeriodNotAWrappedOne) {
    const struct {
        uint32_t seconds;
        UINT period;
    } cases[] = {{2147483u, 2147483000u},  // the last that fits
                 {2147484u, USER_TIMER_MAXIMUM},
                 {4294968u, USER_TIMER_MAXIMUM},  // wraps to 704 ms in 32 bits
                 {1u << 29, USER_TIMER_MAXIMUM},  // wraps to 0
                 {1u << 30, USER_TIMER_MAXIMUM},
                 {0x80000000u, USER_TIMER_MAXIMUM},
                 {0xFFFFFFFFu, USER_TIMER_MAXIMUM}};
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorPeriodMs(c.seconds), c.period) << c.seconds;
        EXPECT_GE(MonitorPeriodMs(c.seconds), 1000u) << c.seconds;
    }
}

TEST(TrayRules, IconColoursPerModeAndWindowsFamily) {
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const struct {
        uint32_t mode;
        DWORD major, minor;
        bool drawn;
        COLORREF background, text;
    } cases[] = {
        {1, 4, 10, true, RGB(0, 0, 255), white},  // Windows 98
        {2, 4, 10, true, RGB(255, 0, 0), black},
        {1, 4, 0, true, RGB(0, 0, 255), white},      // Windows 95, NT 4.0
        {1, 4, 90, true, RGB(80, 110, 210), white},  // Windows Me
        {2, 4, 90, true, RGB(230, 90, 80), black},
        {1, 6, 1, true, RGB(80, 110, 210), white},
        {2, 5, 0, true, RGB(230, 90, 80), black},
        {3, 4, 10, true, black, white},
        {3, 6, 1, true, black, white},
        {0, 6, 1, false, 0, 0},
        {4, 6, 1, false, 0, 0},
        {5, 4, 10, false, 0, 0},
    };
    for (const auto& c : cases) {
        const TrayIconColors colors = TrayIconColorsFor(c.mode, c.major, c.minor);
        EXPECT_EQ(colors.drawn, c.drawn) << c.mode << " " << c.major << "." << c.minor;
        if (!c.drawn) continue;
        EXPECT_EQ(colors.background, c.background) << c.mode << " " << c.major << "." << c.minor;
        EXPECT_EQ(colors.text, c.text) << c.mode << " " << c.major << "." << c.minor;
    }
}

TEST(TrayRules, CpuAverageRoundsHalvesUp) {
    const struct {
        uint32_t samples[5];
        uint32_t average;
    } cases[] = {
        {{0, 0, 0, 0, 2}, 0},       {{0, 0, 0, 0, 3}, 1},
        {{1, 2, 3, 4, 5}, 3},       {{100, 100, 100, 100, 100}, 100},
        {{40, 40, 40, 40, 42}, 40}, {{0xFFFFFFFFu, 1, 0, 0, 0}, 0},  // the sum is unsigned 32-bit
    };
    for (const auto& c : cases) EXPECT_EQ(CpuAverage(c.samples), c.average);
}

TEST(TrayRules, AutomaticRunAtTheMemoryLimitAndBelowTheCpuLimit) {
    const struct {
        uint64_t freeMB;
        uint32_t maxRAM, cpuEnabled, cpu, maxCPU;
        bool run;
    } cases[] = {
        {64, 64, 0, 100, 5, true},  // free memory exactly at the limit
        {65, 64, 0, 0, 5, false},   // one megabyte more
        {0, 64, 1, 5, 5, false},    // CPU at the limit holds it back
        {0, 64, 1, 4, 5, true},     // one less lets it run
        {10, 64, 2, 100, 5, true},  // only 1 switches the CPU limit on
        {100000, 0xFFFFFFFFu, 1, 0, 5, true},
        {0x100000000ull, 0xFFFFFFFFu, 0, 0, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShouldRecoverAutomatically(c.freeMB, c.maxRAM, c.cpuEnabled, c.cpu, c.maxCPU),
                  c.run)
            << c.freeMB << " " << c.maxRAM << " " << c.cpuEnabled << " " << c.cpu;
}

}  // namespace
