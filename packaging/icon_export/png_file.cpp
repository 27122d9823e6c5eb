#include "png_file.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Bits in the order deflate packs them: from the least significant bit of each byte up.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void Bits(std::uint32_t value, int count) {
        buffer_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    // A Huffman code, which deflate writes from its most significant bit.
    void Code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = reversed << 1 | ((code >> i) & 1);
        }
        Bits(reversed, length);
    }

    void Flush() {
        if (filled_ > 0) {
            out_.push_back(static_cast<char>(buffer_ & 0xFF));
        }
        buffer_ = 0;
        filled_ = 0;
    }

  private:
    std::string& out_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// A literal/length symbol (0..287) in deflate's fixed code.
void Symbol(BitWriter& bits, int symbol) {
    if (symbol < 144) {
        bits.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.Code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.Code(symbol - 256, 7);
    } else {
        bits.Code(0xC0 + symbol - 280, 8);
    }
}

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;

// A copy of `length` bytes from `distance` bytes back (3..258 and 1..32768).
void Match(BitWriter& bits, int length, int distance) {
    int code = 28;
    while (kLengthBase[code] > length) {
        --code;
    }
    Symbol(bits, 257 + code);
    bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
    code = 29;
    while (kDistanceBase[code] > distance) {
        --code;
    }
    bits.Code(static_cast<std::uint32_t>(code), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[code]), kDistanceExtra[code]);
}

// A zlib stream of one block in the fixed code. Each step copies from one of `distances` back
// where that repeats at least three bytes (the longest such copy), or else writes one literal.
std::string Deflate(std::string_view data, std::initializer_list<int> distances) {
    std::string out = {'\x78', '\x01'};  // deflate, 32 KiB window, no preset dictionary
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // in the fixed code
    std::size_t at = 0;
    while (at < data.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        for (const int distance : distances) {
            if (static_cast<std::size_t>(distance) > at || distance > kDistanceBase[29] + 8191) {
                continue;
            }
            int length = 0;
            while (length < kMaxMatch && at + length < data.size() &&
                   data[at + length] == data[at + length - distance]) {
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= kMinMatch) {
            Match(bits, bestLength, bestDistance);
            at += static_cast<std::size_t>(bestLength);
        } else {
            Symbol(bits, static_cast<unsigned char>(data[at]));
            ++at;
        }
    }
    Symbol(bits, 256);  // end of block
    bits.Flush();
    PutBigEndian(out, Adler32(data));
    return out;
}

void Chunk(std::string& png, std::string_view type, std::string_view data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    png += typed;
    PutBigEndian(png, Crc32(typed));
}

}  // namespace

std::string PngFile(const Picture& picture) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += {'\x08', '\x06', '\0', '\0', '\0'};  // 8 bits, RGBA, deflate, no filter, no interlace

    // Each row is its filter byte (0: none) and its pixels as R, G, B, A.
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t argb = picture.At(x, y);
            rows += {static_cast<char>(argb >> 16 & 0xFF), static_cast<char>(argb >> 8 & 0xFF),
                     static_cast<char>(argb & 0xFF), static_cast<char>(argb >> 24 & 0xFF)};
        }
    }
    const int stride = 1 + 4 * picture.width;

    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Deflate(rows, {4, stride}));
    Chunk(png, "IEND", {});
    return png;
}
