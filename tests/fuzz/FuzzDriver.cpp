// The stand-in for libFuzzer where the compiler has none: it runs every seed
// file once, then feeds mutations of them to the target until the time or the
// count is up. There is no coverage feedback, so it finds less than libFuzzer
// does, but a regression on a seed or near one shows within seconds.
//
//   fuzz_x [-seconds=N] [-runs=N] [-seed=N] [-max_len=N] file-or-directory...
//
// A crash is the sanitizers' report; the input that caused it is written to
// "crash-<run>" in the working directory first.

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target need not define it: its address is then null, which main tests before calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input of the run in progress, kept so that a crash can be saved.
const Bytes* gCurrent = nullptr;
// Counts finished inputs, seeds included, and so is also the number of the input in progress, used
// in the crash file's name.
unsigned long long gRun = 0;

// Reached from the sanitizers' death callback and from the terminate handler. Between runs
// gCurrent is null and nothing is written.
void saveCurrent()
{
    if (!gCurrent)
        return;
    const std::string name = "crash-" + std::to_string(gRun);
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(gCurrent->data(), 1, gCurrent->size(), f);
        std::fclose(f);
        std::fprintf(stderr, "fuzz: input written to %s\n", name.c_str());
    }
}

// Keeps only a pointer, so the caller's bytes must outlive the call. If the target dies or throws,
// the pointer is still set and the input can be saved.
void run(const Bytes& input)
{
    gCurrent = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    gCurrent = nullptr;
    ++gRun;
}

// Limits of the 8, 16, 32 and 64 bit integers, signed and unsigned, where overflow and sign
// mistakes tend to show.
constexpr std::uint64_t kInteresting[] = {0,    1,    0x7f,       0x80,       0xff,
                                          0x100, 0x7fff, 0x8000,   0xffff,     0x7fffffff,
                                          0x80000000, 0xffffffff, 0x7fffffffffffffffULL,
                                          0x8000000000000000ULL, ~0ULL};

// One to four edits of a seed: bit flips, random and boundary bytes,
// inserted, erased and repeated runs, and a splice with another seed.
Bytes mutate(const std::vector<Bytes>& seeds, std::mt19937_64& rng, std::size_t maxLen)
{
    // An index from 0 to n - 1, or 0 for n = 0. The list of seeds must therefore not be empty,
    // since its first element would be read all the same.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(rng() % n); };
    Bytes b = seeds[pick(seeds.size())];
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 8) {
        case 0:
            if (!b.empty())
                b[pick(b.size())] ^= std::uint8_t(1u << (rng() % 8));
            break;
        case 1:
            if (!b.empty())
                b[pick(b.size())] = std::uint8_t(rng());
            break;
        case 2: {
            // The position may be the end itself, so this edit can append, and it is the only one
            // that makes an empty input grow.
            const std::size_t at = pick(b.size() + 1);
            const std::size_t n = 1 + pick(8);
            Bytes ins(n);
            for (auto& x : ins)
                x = std::uint8_t(rng());
            b.insert(b.begin() + std::ptrdiff_t(at), ins.begin(), ins.end());
            break;
        }
        case 3:
            if (!b.empty()) {
                const std::size_t at = pick(b.size());
                // The run never passes the end: with 10 bytes and at = 7 the bound is min(16, 3) =
                // 3, so 1 to 3 bytes go.
                const std::size_t n = 1 + pick(std::min<std::size_t>(16, b.size() - at));
                b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
            }
            break;
        case 4:
            if (!b.empty()) {
                const std::size_t at = pick(b.size());
                const std::size_t n = 1 + pick(std::min<std::size_t>(32, b.size() - at));
                // A copy, because a vector's insert may not take its range from the vector itself.
                const Bytes run(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                const int times = 1 + int(rng() % 4);
                for (int t = 0; t < times; ++t)
                    b.insert(b.begin() + std::ptrdiff_t(at), run.begin(), run.end());
            }
            break;
        case 5:
            if (!b.empty()) {
                const std::uint64_t v = kInteresting[pick(std::size(kInteresting))];
                // Writes 1, 2, 4 or 8 bytes, lowest first, and stops at the end of the input. For
                // example 0x7fff at width 2 becomes ff 7f, and at width 1 only ff.
                const std::size_t width = std::size_t(1) << (rng() % 4);
                const std::size_t at = pick(b.size());
                for (std::size_t i = 0; i < width && at + i < b.size(); ++i)
                    b[at + i] = std::uint8_t(v >> (8 * i));
            }
            break;
        case 6: {
            const Bytes& other = seeds[pick(seeds.size())];
            if (!other.empty() && !b.empty()) {
                // Keeps a head of this input, possibly empty, and adds a tail of at least one byte
                // from the other seed.
                const std::size_t cut = pick(b.size());
                const std::size_t from = pick(other.size());
                b.resize(cut);
                b.insert(b.end(), other.begin() + std::ptrdiff_t(from), other.end());
            }
            break;
        }
        default:
            if (!b.empty())
                b.resize(pick(b.size()));
            break;
        }
    }
    // The edits may overshoot, so the limit is applied once at the end. It binds mutations only;
    // seeds run at full length.
    if (b.size() > maxLen)
        b.resize(maxLen);
    return b;
}

// Matches by prefix, and the name carries its "=". Without a match the value stays as it was; text
// that is no number reads as 0.
bool option(const char* arg, const char* name, unsigned long long& value)
{
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0)
        return false;
    value = std::strtoull(arg + n, nullptr, 10);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the options are read, because the target's hook may change argc and argv.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    unsigned long long seconds = 0, runs = 0, seed = 1, maxLen = 4096;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (option(a, "-seconds=", seconds) || option(a, "-max_total_time=", seconds) ||
            option(a, "-runs=", runs) || option(a, "-seed=", seed) || option(a, "-max_len=", maxLen))
            continue;
        if (a[0] == '-')
            continue; // a libFuzzer option this driver has no use for
        const std::filesystem::path p(a);
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    files.push_back(e.path());
            // Directory order is unspecified. Sorting gives each seed a fixed index, so the same
            // -seed over the same files produces the same mutations.
            std::sort(files.begin(), files.end());
            for (const auto& f : files)
                seeds.push_back(readFile(f));
        } else {
            seeds.push_back(readFile(p));
        }
    }
    __sanitizer_set_death_callback(saveCurrent);
    std::set_terminate([] {
        std::fprintf(stderr, "fuzz: an exception left the target\n");
        saveCurrent();
        std::abort();
    });
    // One empty input stands in when no seed was given, as mutate needs something to pick from.
    if (seeds.empty())
        seeds.emplace_back();
    for (const Bytes& s : seeds)
        run(s);
    std::mt19937_64 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    // Zero means no limit, and with both limits set the first one reached ends the loop. Seeds
    // count as runs: -runs=100 with 30 seeds leaves 70 mutations.
    while ((runs == 0 || gRun < runs) &&
           (seconds == 0 || std::chrono::steady_clock::now() < deadline)) {
        // With neither limit given only the seeds run, which makes a plain call a quick regression
        // check instead of an endless loop.
        if (runs == 0 && seconds == 0)
            break;
        const Bytes input = mutate(seeds, rng, std::size_t(maxLen));
        run(input);
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fuzz: %llu inputs (%zu seeds) in %.1f s, no crash\n", gRun, seeds.size(), took);
    return 0;
}
