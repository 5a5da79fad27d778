#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <appfw/handles.h>

#include "RecoveryLog.h"
#include "bvtest/support.h"

namespace {

RecoveryLogRecord Record(int64_t time, int32_t reason = 0) {
    RecoveryLogRecord r;
    // Clears the reserved bytes too, so that whole records can be compared with memcmp.
    std::memset(&r, 0, sizeof(r));
    r.time = time;
    r.reason = reason;
    r.status = 0;
    r.percent = 25;
    r.freeBeforeMB = 100;
    r.freeAfterMB = 200;
    return r;
}

class RecoveryLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "bv_recoverylog_test";
        CreateDirectoryA(folder_.c_str(), nullptr);
        path_ = folder_ + "\\" + kRecoveryLogName;
        DeleteFileA(path_.c_str());
    }
    void TearDown() override {
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    std::vector<uint8_t> Contents() const {
        std::vector<uint8_t> bytes;
        const CHandle f(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
        if (!f.IsValid()) return bytes;
        bytes.resize(GetFileSize(f, nullptr));
        DWORD got = 0;
        if (!bytes.empty())
            ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        bytes.resize(got);
        return bytes;
    }
    void Plant(const std::vector<uint8_t>& bytes) const {
        const CHandle f(
            CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(f.IsValid());
        DWORD written = 0;
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    static RecoveryLogRecord At(const std::vector<uint8_t>& bytes, size_t slot) {
        RecoveryLogRecord r;
        std::memcpy(&r, bytes.data() + slot * kRecoveryLogRecordSize, sizeof(r));
        return r;
    }

    std::string folder_, path_;
};

TEST(RecoveryLogRecord, FieldsLieAtTheirOffsetsLittleEndian) {
    RecoveryLogRecord r;
    std::memset(&r, 0, sizeof(r));
    r.time = 0x0102030405060708;
    r.reason = 2;
    r.status = 14;
    r.percent = 0x11223344;
    // A negative value shows that the field is stored as two's complement: -3 is 0xFFFFFFFD, so
    // its lowest byte is 0xFD and its highest 0xFF.
    r.freeBeforeMB = -3;
    r.freeAfterMB = 0x55667788;
    uint8_t b[288];
    std::memcpy(b, &r, sizeof(b));
    EXPECT_EQ(b[0], 0x08);
    EXPECT_EQ(b[7], 0x01);
    EXPECT_EQ(b[8], 2);
    EXPECT_EQ(b[12], 14);
    EXPECT_EQ(b[16], 0x44);
    EXPECT_EQ(b[19], 0x11);
    EXPECT_EQ(b[280], 0xFD);
    EXPECT_EQ(b[283], 0xFF);
    EXPECT_EQ(b[284], 0x88);
    EXPECT_EQ(b[287], 0x55);
    EXPECT_EQ(kRecoveryLogFileSize, 2880u);
}

TEST(RecoveryLogRecord, PushPutsTheNewestFirstAndDropsTheTenth) {
    // newLog is left unset because the call must fill all of it. The old times run from 100 to
    // 109; afterwards slot 0 holds 999, slots 1 to 9 hold 100 to 108, and 109 is gone.
    uint8_t oldLog[kRecoveryLogFileSize] = {}, newLog[kRecoveryLogFileSize];
    for (int i = 0; i < 10; ++i) {
        RecoveryLogRecord r = Record(100 + i);
        std::memcpy(oldLog + i * kRecoveryLogRecordSize, &r, sizeof(r));
    }
    PushRecoveryLogRecord(oldLog, Record(999), newLog);
    RecoveryLogRecord r;
    std::memcpy(&r, newLog, sizeof(r));
    EXPECT_EQ(r.time, 999);
    for (int i = 1; i < 10; ++i) {
        std::memcpy(&r, newLog + i * kRecoveryLogRecordSize, sizeof(r));
        EXPECT_EQ(r.time, 100 + i - 1);
    }
}

TEST(RecoveryLogRecord, PathLiesBesideTheProgram) {
    char out[MAX_PATH];
    ASSERT_TRUE(RecoveryLogPathBeside("C:\\Brisvane\\modules\\Ramward.Recovery\\Ramsweep.exe", out,
                                      sizeof(out)));
    EXPECT_STREQ(out, "C:\\Brisvane\\modules\\Ramward.Recovery\\memrecovery.log");
    // The result would need 28 bytes, so 20 must be refused.
    char small[20];
    EXPECT_FALSE(RecoveryLogPathBeside("C:\\Brisvane\\Ramsweep.exe", small, sizeof(small)));
}

// The file does not exist yet, so this also covers its creation. The first record is compared in
// full, reserved bytes included, and every byte behind it must be zero.
TEST_F(RecoveryLogFile, FirstWriteMakesTenSlotsWithOnlyTheFirstFilled) {
    ASSERT_TRUE(WriteRecoveryLogRecord(path_.c_str(), Record(1234, 1)));
    const std::vector<uint8_t> bytes = Contents();
    ASSERT_EQ(bytes.size(), 2880u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), &static_cast<const RecoveryLogRecord&>(Record(1234, 1)),
                             kRecoveryLogRecordSize));
    for (size_t i = kRecoveryLogRecordSize; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(RecoveryLogFile, EleventhWriteDropsTheOldest) {
    // Times 1 to 11 go in, so slot 0 ends with 11 and slot 9 with 2, while the record of time 1
    // has been pushed out.
    for (int i = 1; i <= 11; ++i) ASSERT_TRUE(WriteRecoveryLogRecord(path_.c_str(), Record(i)));
    const std::vector<uint8_t> bytes = Contents();
    ASSERT_EQ(bytes.size(), 2880u);
    for (size_t slot = 0; slot < 10; ++slot) EXPECT_EQ(At(bytes, slot).time, 11 - int64_t(slot));
}

TEST_F(RecoveryLogFile, LongerFileKeepsItsTail) {
    // 3000 bytes are the ten records and a tail of 120. The pattern differs between a byte and the
    // one 288 places later, so records that were not moved would be noticed.
    std::vector<uint8_t> planted(3000);
    for (size_t i = 0; i < planted.size(); ++i) planted[i] = static_cast<uint8_t>(i * 7 + 1);
    Plant(planted);
    ASSERT_TRUE(WriteRecoveryLogRecord(path_.c_str(), Record(77)));
    const std::vector<uint8_t> bytes = Contents();
    ASSERT_EQ(bytes.size(), 3000u);
    EXPECT_EQ(At(bytes, 0).time, 77);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 288, planted.data(), 2592));  // old slots 0-8 moved
    EXPECT_EQ(0, std::memcmp(bytes.data() + 2880, planted.data() + 2880, 120));
}

TEST_F(RecoveryLogFile, ShorterFileCountsAsZeroPadded) {
    // 300 bytes fill slot 0 and the first 12 bytes of slot 1. Moved back by one record they lie at
    // 288 to 587, and the rest up to 2880 must be zero.
    std::vector<uint8_t> planted(300, 0xAB);
    Plant(planted);
    ASSERT_TRUE(WriteRecoveryLogRecord(path_.c_str(), Record(5)));
    const std::vector<uint8_t> bytes = Contents();
    ASSERT_EQ(bytes.size(), 2880u);
    EXPECT_EQ(At(bytes, 0).time, 5);
    for (size_t i = 288; i < 588; ++i) ASSERT_EQ(bytes[i], 0xAB) << i;
    for (size_t i = 588; i < 2880; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(RecoveryLogFile, WriterWaitsOutAShortReadAndSkipsALongLock) {
    ASSERT_TRUE(WriteRecoveryLogRecord(path_.c_str(), Record(1)));
    // The memory status page reads sharing read only, so a writer cannot open the file meanwhile.
    CHandle reader(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               0, nullptr));
    ASSERT_TRUE(reader.IsValid());
    std::atomic<bool> started(false), finished(false);
    bool written = false;
    std::thread writer([&] {
        started = true;
        written = WriteRecoveryLogRecord(path_.c_str(), Record(2));
        finished = true;
    });
    ASSERT_TRUE(bvtest::WaitFor([&] { return started.load(); }, 5000));
    // The reader's short read: the writer keeps waiting while the file is held.
    EXPECT_FALSE(bvtest::WaitFor([&] { return finished.load(); }, 60));
    reader.Close();
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(At(Contents(), 0).time, 2);

    reader.Attach(CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr));
    ASSERT_TRUE(reader.IsValid());
    const DWORD start = GetTickCount();
    EXPECT_FALSE(WriteRecoveryLogRecord(path_.c_str(), Record(3)));
    EXPECT_LT(GetTickCount() - start, 1000u);
    reader.Close();
    const std::vector<uint8_t> bytes = Contents();
    EXPECT_EQ(At(bytes, 0).time, 2);
    EXPECT_EQ(At(bytes, 1).time, 1);
}

TEST_F(RecoveryLogFile, ReaderListsWholeRecordsInFileOrder) {
    std::vector<RecoveryLogRecord> records;
    EXPECT_FALSE(ReadRecoveryLog(path_.c_str(), &records));  // missing
    Plant({});
    EXPECT_FALSE(ReadRecoveryLog(path_.c_str(), &records));  // empty

    std::vector<uint8_t> planted(12 * 288 + 100, 0);
    for (int i = 0; i < 12; ++i) {
        RecoveryLogRecord r = Record(i == 3 ? 0 : 50 + i);
        std::memcpy(planted.data() + i * 288, &r, sizeof(r));
    }
    Plant(planted);
    ASSERT_TRUE(ReadRecoveryLog(path_.c_str(), &records));
    ASSERT_EQ(records.size(), 10u);  // the log's ten records; what lies behind them is not read
    EXPECT_EQ(records[0].time, 50);
    EXPECT_EQ(records[3].time, 0);  // empty slots are the caller's to skip
    EXPECT_EQ(records[9].time, 59);

    planted.resize(2 * 288 + 100);  // a partial record at the end is ignored
    Plant(planted);
    ASSERT_TRUE(ReadRecoveryLog(path_.c_str(), &records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].time, 51);
}

}  // namespace
