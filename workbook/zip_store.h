#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace footing::workbook {

/// The CRC-32 a zip file keeps of each file it holds (ISO 3309, the polynomial 0xEDB88320
/// taken bit-reversed), computed over bytes.
///
///     Crc32("123456789") == 0xCBF43926
std::uint32_t Crc32(std::string_view bytes);

/// A zip archive written file after file into a stream, each file stored as it is
/// (method 0, no compression), dated 1980-01-01 00:00, the earliest a zip can write, so
/// that the same files always give the same bytes. A zip without its 64-bit extension: at
/// most 65,534 files and 4 GiB in all, which Add and Finish refuse to pass, saying so.
/// Whether the stream took the bytes is the caller's to check.
///
///     std::ofstream out("a.zip", std::ios::binary);
///     ZipStore zip(out);
///     zip.Add("docs/readme.txt", "hello");
///     if (auto why = zip.Finish()) std::cerr << *why;
class ZipStore {
public:
    explicit ZipStore(std::ostream& out) : out_(out) {}

    /// Writes one file under name (its path in the archive, '/' between folders), or says
    /// why the archive cannot take it; nothing is written then.
    std::optional<std::string> Add(std::string_view name, std::string_view bytes);

    /// Writes the archive's central directory, which lists the files added: a reader sees
    /// nothing before it is there. Call once, after the last Add.
    std::optional<std::string> Finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint32_t size;
        std::uint32_t offset;  ///< of the file's local header
    };

    std::ostream& out_;
    std::vector<Entry> entries_;
    std::uint64_t written_ = 0;
};

}  // namespace footing::workbook
