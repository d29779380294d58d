#include "workbook/zip_store.h"

#include <array>
#include <cstddef>
#include <limits>

namespace footing::workbook {

namespace {

// The 32-bit fields' and the file count's largest values: all ones asks a reader to look for
// the 64-bit extension, which these archives do not have.
constexpr std::uint64_t kLargest32 = std::numeric_limits<std::uint32_t>::max() - 1;
constexpr std::size_t kMostFiles = std::numeric_limits<std::uint16_t>::max() - 1;
constexpr std::size_t kLongestName = std::numeric_limits<std::uint16_t>::max();

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 20;  // 2.0: folders in names; made on MS-DOS (high byte 0)
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDosTime = 0;                        // 00:00:00
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01

constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// A zip's numbers are little-endian, whatever the machine's order.
void Put16(std::string& to, std::uint16_t value) {
    to.push_back(static_cast<char>(value & 0xFF));
    to.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& to, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        to.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The fields a file's local header and its central directory entry share, from the version
// needed to the extra field's length.
void PutCommon(std::string& to, std::uint32_t crc, std::uint32_t size, std::size_t nameLength) {
    Put16(to, kVersion);
    Put16(to, 0);  // flags: not encrypted, sizes in the header
    Put16(to, kStored);
    Put16(to, kDosTime);
    Put16(to, kDosDate);
    Put32(to, crc);
    Put32(to, size);  // compressed: stored, so the same
    Put32(to, size);
    Put16(to, static_cast<std::uint16_t>(nameLength));
    Put16(to, 0);  // no extra field
}

std::string TooLarge() {
    return "the archive would pass 4 GiB, the most a zip without its 64-bit extension holds";
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::optional<std::string> ZipStore::Add(std::string_view name, std::string_view bytes) {
    if (entries_.size() >= kMostFiles) {
        return "the archive would hold more than " + std::to_string(kMostFiles) +
               " files, the most a zip without its 64-bit extension holds";
    }
    if (name.empty() || name.size() > kLongestName) {
        return "a file in a zip needs a name of 1 to " + std::to_string(kLongestName) + " bytes";
    }
    if (written_ > kLargest32 || bytes.size() > kLargest32) {
        return TooLarge();
    }
    const Entry entry{std::string(name), Crc32(bytes), static_cast<std::uint32_t>(bytes.size()),
                      static_cast<std::uint32_t>(written_)};
    std::string header;
    header.reserve(kLocalHeaderSize + name.size());
    Put32(header, kLocalHeader);
    PutCommon(header, entry.crc, entry.size, name.size());
    header.append(name);
    out_.write(header.data(), static_cast<std::streamsize>(header.size()));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written_ += header.size() + bytes.size();
    entries_.push_back(entry);
    return std::nullopt;
}

std::optional<std::string> ZipStore::Finish() {
    const std::uint64_t start = written_;
    std::string directory;
    directory.reserve(entries_.size() * (kCentralHeaderSize + 32));
    for (const Entry& entry : entries_) {
        Put32(directory, kCentralHeader);
        Put16(directory, kVersion);  // made by
        PutCommon(directory, entry.crc, entry.size, entry.name.size());
        Put16(directory, 0);  // no comment
        Put16(directory, 0);  // on the first (and only) disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, entry.offset);
        directory.append(entry.name);
    }
    if (start > kLargest32 || directory.size() > kLargest32) {
        return TooLarge();
    }
    const auto size = static_cast<std::uint32_t>(directory.size());
    const auto files = static_cast<std::uint16_t>(entries_.size());
    Put32(directory, kEndOfCentralDirectory);
    Put16(directory, 0);      // this disk
    Put16(directory, 0);      // the disk the directory starts on
    Put16(directory, files);  // on this disk
    Put16(directory, files);  // in all
    Put32(directory, size);
    Put32(directory, static_cast<std::uint32_t>(start));
    Put16(directory, 0);  // no comment
    out_.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    written_ += directory.size();
    return std::nullopt;
}

}  // namespace footing::workbook
