#pragma once
// Whole files read and written as bytes, for the tests that look at what a store or the program
// left on disk, or plant a file for it to find.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The file's bytes (empty when it cannot be read).
inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the text as the file's whole content.
inline void writeFile(const std::filesystem::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}
