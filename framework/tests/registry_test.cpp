// Registry helpers against the real registry of the test's private prefix.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <framework/RegistryHelpers.h>
#include "bvtest/support.h"

namespace {

// Writes, reads and deletes values through RegReadValue and RegWriteValue and checks the outcome
// by separate access to the registry. Both calls create a missing key on their way, even when they
// then fail because the value is absent. A read that fails leaves the caller's buffer as it was,
// so defaults can be put there beforehand. The prefix is deleted before and after each test.
const char kBase[] = "Software\\BrisvaneTest";
// Several levels are missing at the start of a test, so the helpers must create the parents too.
const char kKey[] = "Software\\BrisvaneTest\\Registry\\Deep";

class RegistryHelpers : public ::testing::Test {
protected:
    void SetUp() override { bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kBase); }
    void TearDown() override { bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kBase); }
};

TEST_F(RegistryHelpers, ReadOfMissingKeyCreatesItAndKeepsThePreset) {
    ASSERT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));
    DWORD data = 0xA5A5A5A5, size = sizeof(data), type = 0x77;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegReadValue(HKEY_CURRENT_USER, kKey, "Missing", &data, &type, &size));
    EXPECT_EQ(0xA5A5A5A5u, data);
    EXPECT_TRUE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(RegistryHelpers, WrittenValuesReadBackWithTypeAndSize) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"Binary4", REG_BINARY, {1, 2, 3, 4}},
        {"Dword", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"Text", REG_SZ, {'y', 'e', 's', 0}},
        {"None", REG_NONE, {'h', 'o', 's', 't', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ERROR_SUCCESS, RegWriteValue(HKEY_CURRENT_USER, kKey, c.name, c.bytes.data(),
                                               c.type, static_cast<DWORD>(c.bytes.size()), 1));
        BYTE data[64] = {};
        // size goes in as the room in the buffer, 64, and comes back as the stored length, 4 for
        // "yes" with its zero. It has to be set again before the next read.
        DWORD type = 0, size = sizeof(data);
        ASSERT_EQ(ERROR_SUCCESS, RegReadValue(HKEY_CURRENT_USER, kKey, c.name, data, &type, &size));
        EXPECT_EQ(c.type, type);
        ASSERT_EQ(c.bytes.size(), size);
        EXPECT_EQ(0, std::memcmp(c.bytes.data(), data, size));
        // A NULL type is allowed.
        size = sizeof(data);
        EXPECT_EQ(ERROR_SUCCESS,
                  RegReadValue(HKEY_CURRENT_USER, kKey, c.name, data, nullptr, &size));
    }
}

TEST_F(RegistryHelpers, OnlyTheLowByteOfWriteCounts) {
    struct Case {
        // An int, because the rows need more than a byte holds. The cast keeps the low byte: 0x101
        // becomes 1 and writes, 256 becomes 0 and deletes.
        int write;
        bool stored;
    } cases[] = {{1, true}, {0xFF, true}, {0x101, true}, {0, false}, {256, false}, {0x200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        // The old 7 lets each row tell the outcomes apart: 9 means overwritten, no value means
        // deleted.
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kKey, "V", 7));
        DWORD value = 9;
        EXPECT_EQ(ERROR_SUCCESS, RegWriteValue(HKEY_CURRENT_USER, kKey, "V", &value, REG_BINARY,
                                               sizeof(value), static_cast<BYTE>(c.write)));
        std::vector<BYTE> got;
        EXPECT_EQ(c.stored, bvtest::ReadValue(HKEY_CURRENT_USER, kKey, "V", &got));
        if (c.stored) {
            ASSERT_EQ(4u, got.size());
            EXPECT_EQ(9, got[0]);
        }
    }
}

// A write argument of 0 asks for deletion. The error concerns the value alone, since the key has
// been created by then.
TEST_F(RegistryHelpers, DeletingAMissingValueReportsItAndLeavesTheNewKey) {
    ASSERT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegWriteValue(HKEY_CURRENT_USER, kKey, "Missing", nullptr, REG_BINARY, 0, 0));
    EXPECT_TRUE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(RegistryHelpers, ValueLargerThanTheBufferKeepsThePreset) {
    const char text[] = "a text longer than the buffer";
    ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kKey, "Long", REG_SZ, text, sizeof(text)));
    ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kKey, "Bin", REG_BINARY, text, sizeof(text)));
    for (const char* name : {"Long", "Bin"}) {
        SCOPED_TRACE(name);
        char data[8] = "preset";
        DWORD size = sizeof(data);
        EXPECT_EQ(ERROR_MORE_DATA,
                  RegReadValue(HKEY_CURRENT_USER, kKey, name, data, nullptr, &size));
        EXPECT_STREQ("preset", data);
        // After ERROR_MORE_DATA the size is the room needed, here 30 bytes against the 8 offered,
        // so a caller can retry with a larger buffer.
        EXPECT_EQ(sizeof(text), size);
    }
}

// A null buffer with size 0 is a question for length and type, and it succeeds instead of
// reporting ERROR_MORE_DATA.
TEST_F(RegistryHelpers, SizeQueryWithoutBuffer) {
    DWORD value = 5;
    ASSERT_EQ(ERROR_SUCCESS,
              RegWriteValue(HKEY_CURRENT_USER, kKey, "V", &value, REG_BINARY, sizeof(value), 1));
    DWORD size = 0, type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegReadValue(HKEY_CURRENT_USER, kKey, "V", nullptr, &type, &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
}

}  // namespace
