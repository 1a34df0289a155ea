// The standalone driver of a fuzz target built without libFuzzer: calls the
// target's LLVMFuzzerTestOneInput once per file of the folders (or files)
// named on the command line, in name order, so the seed corpus and the kept
// regression inputs run as an ordinary test under the build's sanitizers.
//   qv_fuzz_replay_<target> <corpus>... [--optional <folder>...]
// A folder before --optional must exist and hold at least one input; one
// after it may be missing or empty (fuzz/regressions/<target>).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

namespace fs = std::filesystem;

// The files of a folder in name order; the path itself when it names a file.
std::vector<fs::path> inputsOf(const fs::path &path)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        files.push_back(path);
        return files;
    }
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().filename().string().front() != '.')
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool readFile(const fs::path &path, std::vector<std::uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    bool optional = false;
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--optional") == 0) {
            optional = true;
            continue;
        }
        const std::vector<fs::path> files = inputsOf(argv[i]);
        if (files.empty() && !optional) {
            std::fprintf(stderr, "replay: no inputs in %s\n", argv[i]);
            return 2;
        }
        for (const fs::path &file : files) {
            std::vector<std::uint8_t> bytes;
            if (!readFile(file, bytes)) {
                std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
                return 2;
            }
            std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
            // A copy of exactly the input's size, so a read past its end is
            // caught as under libFuzzer.
            // An empty input still gets a valid pointer, as libFuzzer gives.
            static std::uint8_t none = 0;
            std::vector<std::uint8_t> exact(bytes);
            LLVMFuzzerTestOneInput(exact.empty() ? &none : exact.data(), exact.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "replay: %d inputs, no fault\n", replayed);
    return replayed > 0 ? 0 : 2;
}
