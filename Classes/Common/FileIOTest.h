// An empty check of reading every file of a directory, kept for developer builds.
#pragma once

class CommonScene;

namespace FileIOTest
{
class ReadDirectoryAllFileTest
{
public:
    virtual ~ReadDirectoryAllFileTest() = default;
    void DoTest(CommonScene* /*screen*/) {}
    void ClearRecords() {}
};
} // namespace FileIOTest
