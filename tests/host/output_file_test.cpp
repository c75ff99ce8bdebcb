// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The host's output files: complete under their names or not there at all,
// past 2 GiB included (a Y4M of a long film is larger). Built for Linux and
// for Windows, where the file operations are others.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tools/qel-decode/output_file.h"

namespace {

// A folder of the test's own under the system's temporary folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int n = 0; m_path.empty(); ++n) {
            const std::filesystem::path candidate = base / ("qel-output-file-" + std::to_string(n));
            if (std::filesystem::create_directory(candidate)) m_path = candidate;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(OutputFile, AppearsOnCommitInPlaceOfAnOlderFile) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "out.txt";
    std::ofstream(path) << "older";
    {
        OutputFile file(path.string());
        file.Write("newer");
        EXPECT_EQ(Contents(path), "older");
        file.Commit();
    }
    EXPECT_EQ(Contents(path), "newer");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.txt"});
}

TEST(OutputFile, NeverCommittedLeavesNothing) {
    const TemporaryFolder folder;
    {
        OutputFile file((folder.Path() / "out.txt").string());
        file.Write("half");
    }
    EXPECT_TRUE(Names(folder.Path()).empty());
}

// A sparse file: the bytes past 2 GiB cost no disk.
TEST(OutputFile, WritesPastTwoGibibytes) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "large.bin";
    constexpr std::int64_t kBeyond = (std::int64_t{1} << 31) + 4096;
    OutputFile file(path.string());
    file.Write("head");
    file.WriteAt(kBeyond, "tail", 4);
    file.WriteAt(0, "HEAD", 4);
    file.Commit();
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kBeyond + 4));
    std::ifstream in(path, std::ios::binary);
    char head[5] = {}, tail[5] = {};
    in.read(head, 4);
    in.seekg(kBeyond);
    in.read(tail, 4);
    EXPECT_STREQ(head, "HEAD");
    EXPECT_STREQ(tail, "tail");
}

}  // namespace
