/*
 * Turns a level into a short text code and back, and puts such codes into links and finds them
 * there. Encoding appends the fields to a BitWriter in a fixed order (size, palette, cells row by
 * row, five flags, optional fields), and seal then adds the length, the check and the version
 * prefix. Decoding runs the other way: characters become bytes, length and check are tested, and a
 * BitReader takes the fields in the same order. Nothing in the bits marks where a field begins, so
 * a change to the order or width of a field must be made on both sides. Refusals carry a character
 * position where one is known.
 */
#include "share/BoardCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "format/LevelFileWriter.h"
#include "format/Palette.h"

namespace share {
namespace {

// A character's place here is its six-bit value, so the order is part of the code format. sextets
// indexes into it and sextet searches it, which keeps both directions in step.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The order is part of the format: each swipe is stored as its two-bit index, so "U" is written as
// 10.
constexpr std::string_view kSwipeLetters = "RLUD";  // swipe n of the code is kSwipeLetters[n]
// UTF-8 takes at most four bytes for a character. The limit counts bytes, so a tip in a one-byte
// script may run to more characters than the constant it is derived from.
constexpr std::size_t kMaxTipBytes = 4 * kMaxTipCharacters;
// The largest number a field may hold: more leading zeros than this are a damaged code.
constexpr int kMaxNumberBits = 31;

// The values are written into codes as two bits, so they must keep their numbers. A one-floor
// building has a kind of its own, which saves it the three-bit floor count that a tower carries.
enum CellKind : std::uint32_t { kEmpty = 0, kObstacle = 1, kBuilding = 2, kTower = 3 };

int sextet(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Bits for the numbers 0 ... count - 1.
int bitsFor(std::size_t count) {
    // Finds the smallest width whose range covers `count`: 5 gives 3, 8 gives 3, and 1 gives 0.
    // With a single colour the cells therefore spend no bits on it, and both sides treat a field
    // of zero bits as the value 0.
    int bits = 0;
    while ((std::size_t{1} << bits) < count)
        ++bits;
    return bits;
}

// The 52 palette letters as 0-25 (a-z) and 26-51 (A-Z).
int letterIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return 26 + (letter - 'A');
    return -1;
}

// The inverse of letterIndex: 25 gives 'z' and 26 gives 'A'. The index must be below 52; six bits
// can hold up to 63, so decodeBoard tests it first.
char letterAt(std::uint32_t index) {
    return index < 26 ? static_cast<char>('a' + index) : static_cast<char>('A' + (index - 26));
}

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// CRC-16/CCITT-FALSE: catches every change of one character and every burst of up to 16 bits.
std::uint16_t crc16(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    // Starting from all ones makes leading zero bytes count; from a zero start they would leave
    // the register unchanged.
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8U));
        for (int bit = 0; bit < 8; ++bit) {
            // The top bit has to be read before the shift, because the cast back to 16 bits drops
            // it.
            const bool high = (crc & 0x8000U) != 0;
            crc = static_cast<std::uint16_t>(crc << 1U);
            if (high) crc = static_cast<std::uint16_t>(crc ^ 0x1021U);
        }
    }
    return crc;
}

std::string prefixOf(int version) {
    return std::to_string(version) + ".";
}

// Collects the code's bits one by one, highest bit of each value first, with no alignment between
// fields. bytes() pads the last byte with zeros, which decodeBoard expects to find there.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits_.push_back(((value >> static_cast<unsigned>(i)) & 1U) != 0);
    }
    // Elias gamma: small numbers (most levels are 1) take few bits. `value` is 1 or more.
    void number(std::uint32_t value) {
        // Finds the place of the highest set bit, then writes that many zeros before the value
        // itself. For 5 the width is 2, so the bits are 00 101; for 1 the width is 0 and a single
        // 1 is written. The zeros tell the reader how many bits follow the leading 1.
        int width = 0;
        while ((value >> static_cast<unsigned>(width + 1)) != 0)
            ++width;
        bits(0, width);
        bits(value, width + 1);
    }
    void text(const std::string& bytes) {
        // A gamma number cannot be 0, so the length is stored one higher, and BitReader::text
        // takes the one off again. An empty text is thus the number 1.
        number(static_cast<std::uint32_t>(bytes.size()) + 1);
        for (const char c : bytes)
            bits(static_cast<unsigned char>(c), 8);
    }
    void append(const BitWriter& other) {
        bits_.insert(bits_.end(), other.bits_.begin(), other.bits_.end());
    }
    std::size_t size() const { return bits_.size(); }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out((bits_.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < bits_.size(); ++i) {
            // Bit 0 goes to the top of byte 0. Bit 10, for example, lands in byte 1 under the mask
            // 0x80 >> 2, which is 0x20; BitReader::bits takes them out in the same order.
            if (bits_[i]) out[i / 8] = static_cast<std::uint8_t>(out[i / 8] | (0x80U >> (i % 8)));
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// Reads back what BitWriter wrote and throws BoardCodeError at the first field that cannot be
// read. It keeps a pointer to the bytes, so the vector must outlive the reader and stay unchanged.
// The read position does not pass `end_`, because bits() tests the remaining length before it
// moves.
class BitReader {
public:
    // `bytes` up to `end` (the check after it is not read); characters of the code begin at
    // `firstCharacter` (1-based), six bits each.
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t end, std::size_t firstCharacter)
        : bytes_(&bytes), end_(end * 8), first_(firstCharacter) {}

    // The character that holds the next bit.
    std::size_t position() const { return first_ + at_ / 6; }
    std::size_t left() const { return end_ - at_; }

    [[noreturn]] void fail(const std::string& what, std::size_t position) const {
        throw BoardCodeError(what, position);
    }
    [[noreturn]] void fail(const std::string& what) const { fail(what, position()); }

    // `field` names the part being read and appears in the message, so that a failure tells where
    // in the board the code broke. A count of 0 reads nothing and returns 0, as a one-colour
    // palette needs.
    std::uint32_t bits(int count, const char* field) {
        if (left() < static_cast<std::size_t>(count))
            fail(std::string("the code ends inside ") + field + "; it is damaged");
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at_)
            value = (value << 1U) | (((*bytes_)[at_ / 8] >> (7 - at_ % 8)) & 1U);
        return value;
    }
    std::uint32_t number(const char* field) {
        int width = 0;
        while (bits(1, field) == 0) {
            // The limit keeps the shift below within 32 bits: with 31 zeros the leading 1 is at
            // most moved to the top bit. It also stops a long run of zeros from being taken for a
            // huge width.
            if (++width > kMaxNumberBits) fail(std::string("the code's ") + field + " is too long");
        }
        const std::uint32_t rest = width > 0 ? bits(width, field) : 0;
        // The loop has already consumed the leading 1, so it is put back above the `width` bits
        // that follow. For 00 101 the width is 2 and the rest is 01, which gives 4 | 1 = 5.
        return (std::uint32_t{1} << static_cast<unsigned>(width)) | rest;
    }
    std::string text(const char* field, std::size_t most) {
        // Taken before the length is read, so that a refusal points at the start of the field and
        // not at the character after its length.
        const std::size_t start = position();
        const std::uint32_t length = number(field) - 1;
        if (length > most)
            fail(std::string("the ") + field + " has " + std::to_string(length) +
                     " bytes; a code carries at most " + std::to_string(most),
                 start);
        std::string out;
        for (std::uint32_t i = 0; i < length; ++i)
            out += static_cast<char>(bits(8, field));
        return out;
    }

private:
    const std::vector<std::uint8_t>* bytes_;
    std::size_t end_;
    std::size_t first_;
    std::size_t at_ = 0;
};

// The characters of `bytes`, base64url without padding.
std::string sextets(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int held = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8U) | byte;
        held += 8;
        // Each byte adds eight bits and characters leave with six, so 0, 2 or 4 bits stay held
        // between bytes. Older bits remain above them in the buffer, and the mask with 63 keeps
        // them out of the character.
        while (held >= 6) {
            held -= 6;
            out += kAlphabet[(buffer >> static_cast<unsigned>(held)) & 63U];
        }
    }
    // The last 2 or 4 bits are moved up and filled with zeros: four bytes are 32 bits, which make
    // five full characters and a sixth from the two bits left. decodeBoard insists that the fill
    // is zero.
    if (held > 0) out += kAlphabet[(buffer << static_cast<unsigned>(6 - held)) & 63U];
    return out;
}

// Rounds up to whole characters, as sextets does: 3 bytes need 4 characters and 4 bytes need 6.
// decodeBoard compares a code's real length with this.
std::size_t charactersFor(std::size_t bytes) {
    return (bytes * 8 + 5) / 6;
}

// UTF-8 without control characters, as names and tips are.
bool plainText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        // The lead byte sets the sequence length and gives the first bits of the character. Leads
        // of 0xF5 and above fall into the next branch and get length 0, which is refused below;
        // 0xC0 and 0xC1 could only begin overlong forms and end up in the last branch.
        if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            code = lead & 0x07U;
        } else if (lead >= 0xE0) {
            length = lead < 0xF0 ? 3 : 0;
            code = lead & 0x0FU;
        } else if (lead >= 0xC2) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0x80) {
            return false;
        }
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) return false;
            code = (code << 6U) | (next & 0x3FU);
        }
        // Two-byte overlong forms are already excluded by their lead byte, so three and four bytes
        // remain to be tested. Surrogates and numbers above 0x10FFFF are not characters of UTF-8
        // either.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        // Refuses the control characters below 0x20, DEL and the range 0x80 to 0x9F. Line breaks
        // and tabs are among them, so an accepted text is a single line.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        i += length;
    }
    return true;
}

// The name cut to kMaxCodeNameBytes at the edge of a character.
std::string cutName(const std::string& name) {
    if (name.size() <= kMaxCodeNameBytes) return name;
    // Byte `end` is the first one cut off. While it is a continuation byte the cut would split a
    // character, so the end moves back to that character's lead byte, which is then dropped whole.
    // The name is longer than the limit here, so the index is valid.
    std::size_t end = kMaxCodeNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0U) == 0x80U)
        --end;
    return name.substr(0, end);
}

// The index is the distance from the start of the table, which requires findShippedColour to point
// into the same storage that shippedPalette gives. It returns -1 for a colour that is not shipped,
// and the encoder then writes the channels.
int shippedIndexOf(platform::Color color) {
    const PaletteColour* shipped = findShippedColour(color);
    if (!shipped) return -1;
    const auto palette = shippedPalette();
    return static_cast<int>(shipped - palette.data());
}

[[noreturn]] void refuse(const std::string& why) {
    throw std::invalid_argument("the level cannot travel as a code: " + why);
}

std::string cellName(std::size_t row, std::size_t column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// The envelope around a code's fields: the version, the whole length first (so that a code
// cut short says so rather than failing its check; it counts its own bytes too, so the
// smallest length that holds itself, the fields and the two bytes of the check is the one,
// and the last byte's padding stays short of a byte), and the check over all of it.
std::string seal(const BitWriter& fields, int version) {
    std::vector<std::uint8_t> bytes;
    // With 20 bits of fields, total 5 takes 5 bits itself, so 25 bits make 4 bytes, and with the
    // check 6 bytes: too many. Total 6 also takes 5 bits and fits exactly. The need does not
    // shrink as the total grows, so the first total that fits equals the real byte count.
    for (std::uint32_t total = 3;; ++total) {
        BitWriter whole;
        whole.number(total);
        if ((whole.size() + fields.size() + 7) / 8 + 2 > total) continue;
        whole.append(fields);
        bytes = whole.bytes();
        break;
    }
    // The version stands outside the bytes, in the prefix, so it is put in front for the check
    // alone. A code whose version digit was changed then fails the check instead of being read
    // under other rules.
    std::vector<std::uint8_t> checked{static_cast<std::uint8_t>(version)};
    checked.insert(checked.end(), bytes.begin(), bytes.end());
    const std::uint16_t crc = crc16(checked, checked.size());
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8U));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
    return prefixOf(version) + sextets(bytes);
}

}  // namespace

// Position 0 means that no single character is to blame, and the message then stands without a
// place. The plain message and the position are also kept apart from the text that what() returns.
BoardCodeError::BoardCodeError(const std::string& message, std::size_t position)
    : std::runtime_error(
          position == 0 ? message : "at character " + std::to_string(position) + ": " + message),
      message_(message),
      position_(position) {}

// Throws std::invalid_argument, through refuse, for a level that the format cannot hold. The
// limits are tested before the value is written, because BitWriter::bits silently drops whatever
// does not fit its width.
std::string encodeBoard(const LevelDescription& level) {
    const std::size_t width = level.width();
    const std::size_t height = level.height();
    if (width < 1 || height < 1 || width > kMaxBoardSide || height > kMaxBoardSide)
        refuse("a board is from 1x1 to 16x16 cells");
    if (level.palette.empty() || level.palette.size() > kMaxColours)
        refuse("a palette has 1 to " + std::to_string(kMaxColours) + " letters");

    BitWriter w;
    // Sizes are stored one lower, so that 1 to 16 fits four bits; a palette of 1 to 8 colours fits
    // three in the same way.
    w.bits(static_cast<std::uint32_t>(width - 1), 4);
    w.bits(static_cast<std::uint32_t>(height - 1), 4);
    w.bits(static_cast<std::uint32_t>(level.palette.size() - 1), 3);
    std::map<char, std::uint32_t> colourOf;
    for (const auto& [letter, color] : level.palette) {
        const int index = letterIndex(letter);
        if (index < 0) refuse(std::string("the palette letter \"") + letter + "\" is no letter");
        // The right side is evaluated before the letter is inserted, so size() counts the letters
        // already numbered: the first gets 0, the next 1. Cells refer to colours by this number,
        // and the decoder rebuilds it by sorting the letters.
        colourOf[letter] = static_cast<std::uint32_t>(colourOf.size());
        const int shipped = shippedIndexOf(color);
        // A shipped colour under its own letter takes 5 bits (1 + 3 + 1), under another letter 11,
        // and any other colour 39 (1 + 32 + 6). The letter index at the end of the loop is skipped
        // when the shipped palette already implies it.
        w.bits(shipped >= 0 ? 1 : 0, 1);
        if (shipped >= 0) {
            w.bits(static_cast<std::uint32_t>(shipped), 3);
            const bool ownLetter =
                shippedPalette()[static_cast<std::size_t>(shipped)].letter == letter;
            w.bits(ownLetter ? 1 : 0, 1);
            if (ownLetter) continue;
        } else {
            for (const float c : {color.r, color.g, color.b, color.a})
                w.bits(channel(c), 8);
        }
        w.bits(static_cast<std::uint32_t>(index), 6);
    }

    const int colourBits = bitsFor(level.palette.size());
    bool anyBuilding = false;
    for (std::size_t row = 0; row < height; ++row) {
        // Tested before the row's cells are read, because the loop below runs to the common width.
        if (level.rows[row].size() != width) refuse("the rows differ in length");
        for (std::size_t column = 0; column < width; ++column) {
            const CellSpec& cell = level.rows[row][column];
            if (cell.kind == CellSpec::Kind::Empty) {
                w.bits(kEmpty, 2);
                continue;
            }
            if (cell.kind == CellSpec::Kind::Obstacle) {
                w.bits(kObstacle, 2);
                continue;
            }
            const std::size_t floors = cell.floors.size();
            if (floors < 1 || floors > kMaxTowerFloors)
                refuse(cellName(row, column) + ": a tower has 1 to 8 floors");
            anyBuilding = true;
            w.bits(floors == 1 ? kBuilding : kTower, 2);
            // One floor is already told by the kind, so the count starts at 2: two floors are
            // stored as 0 and eight as 6.
            if (floors > 1) w.bits(static_cast<std::uint32_t>(floors - 2), 3);
            for (const FloorSpec& floor : cell.floors) {
                const auto found = colourOf.find(floor.letter);
                if (found == colourOf.end())
                    refuse(cellName(row, column) + ": the palette has no letter \"" +
                           std::string(1, floor.letter) + "\"");
                if (floor.level < 1 || floor.level > kMaxFloorLevel)
                    refuse(cellName(row, column) + ": a level is from 1 to 999");
                w.bits(found->second, colourBits);
                w.number(static_cast<std::uint32_t>(floor.level));
            }
        }
    }
    if (!anyBuilding) refuse("the board has no building");

    std::string solution;
    if (level.solution) {
        for (const char c : *level.solution) {
            // Separators are dropped, so "R, U" travels as two swipes and comes back as "RU".
            if (c == ' ' || c == ',') continue;
            if (kSwipeLetters.find(c) == std::string_view::npos)
                refuse(std::string("\"") + c + "\" in the solution is no swipe");
            solution += c;
        }
    }
    // The decoder takes a solution without swipes for damage, so one made of separators alone must
    // be refused here.
    if (level.solution && solution.empty()) refuse("the solution has no swipe");
    // A name that is too long is shortened, while a tip that is too long is refused below.
    const std::string name = cutName(level.name);
    if (level.par && *level.par < 1) refuse("the par is 1 or more");
    if (level.tip && level.tip->size() > kMaxTipBytes) refuse("the tip is too long");
    // All five flags are written, set or not. They tell the decoder which of the optional fields
    // follow, and those come in the flags' order.
    w.bits(level.par ? 1 : 0, 1);
    w.bits(level.solution ? 1 : 0, 1);
    w.bits(level.deadEndsIntended ? 1 : 0, 1);
    w.bits(name.empty() ? 0 : 1, 1);
    w.bits(level.tip ? 1 : 0, 1);
    if (level.par) w.number(static_cast<std::uint32_t>(*level.par));
    if (level.solution) {
        w.number(static_cast<std::uint32_t>(solution.size()) + 1);
        for (const char c : solution)
            w.bits(static_cast<std::uint32_t>(kSwipeLetters.find(c)), 2);
    }
    if (!name.empty()) w.text(name);
    if (level.tip) w.text(*level.tip);

    std::string code = seal(w, kBoardCodeVersion);
    // Can be tested only on the finished code, since gamma numbers and texts vary in length.
    // decodeBoard refuses anything longer before it looks at the contents.
    if (code.size() > kMaxBoardCodeCharacters)
        refuse("its code would take " + std::to_string(code.size()) + " characters, and a code " +
               "has at most " + std::to_string(kMaxBoardCodeCharacters));
    return code;
}

// Tests from the outside in: version, characters, length, check, then the fields. A code that was
// cut short or joined to other text is thus reported as such, before the check could give a vaguer
// answer. The fields are tested although the check matched, since a matching check does not prove
// that they describe a board.
LevelDescription decodeBoard(std::string_view code) {
    if (code.empty()) throw BoardCodeError("the board's code is empty", 0);
    if (code.size() > kMaxBoardCodeCharacters) {
        throw BoardCodeError("the code is " + std::to_string(code.size()) +
                                 " characters long; a board's code has at most " +
                                 std::to_string(kMaxBoardCodeCharacters),
                             kMaxBoardCodeCharacters + 1);
    }
    // The version: digits, then a dot.
    std::size_t dot = 0;
    while (dot < code.size() && code[dot] >= '0' && code[dot] <= '9')
        ++dot;
    if (dot == 0 || dot >= code.size() || code[dot] != '.')
        throw BoardCodeError("the code does not begin with its version, such as \"1.\"", 1);
    const std::string_view versionText = code.substr(0, dot);
    // The limit of three digits comes first, so that std::stoi is not called on a number too large
    // for an int, which would throw an exception of another type.
    const bool known = versionText.size() <= 3 && std::stoi(std::string(versionText)) >= 1 &&
                       std::stoi(std::string(versionText)) <= kBoardCodeVersion;
    if (!known) {
        if (versionText.find_first_not_of('0') == std::string_view::npos)
            throw BoardCodeError("there is no version 0 of the code", 1);
        throw BoardCodeError("the code is of version " + std::string(versionText) +
                                 ", made by a newer Skystack; this one reads codes up to "
                                 "version " +
                                 std::to_string(kBoardCodeVersion),
                             1);
    }
    const int version = std::stoi(std::string(versionText));
    // For "1." the dot is at index 1, so the body begins at character 3. BitReader::position
    // counts on from here, six bits to a character.
    const std::size_t first = dot + 2;  // the first character after the dot, from 1

    // Characters into bytes.
    const std::string_view body = code.substr(dot + 1);
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const int value = sextet(body[i]);
        if (value < 0) {
            const auto c = static_cast<unsigned char>(body[i]);
            const std::string shown = c >= 0x20 && c < 0x7F
                                          ? "\"" + std::string(1, body[i]) + "\""
                                          : "the byte " + std::to_string(static_cast<int>(c));
            throw BoardCodeError(shown +
                                     " is not a character of a board's code (letters, digits, "
                                     "\"-\" and \"_\")",
                                 first + i);
        }
        // At most 12 bits are held at a time, so the 16 that the mask keeps are enough.
        buffer = ((buffer << 6U) | static_cast<std::uint32_t>(value)) & 0xFFFFU;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> static_cast<unsigned>(held)));
        }
    }

    // The length comes first; only then the check, so that a code cut short says so.
    std::uint32_t total = 0;
    {
        // The total is not known yet, so this reader may run over all the bytes, the check's
        // included. The length is read again further down by the reader that stops before the
        // check.
        BitReader head(bytes, bytes.size(), first);
        try {
            total = head.number("length");
        } catch (const BoardCodeError&) {
            // Too many leading zeros is damage; too few bits after them, a cut.
            std::size_t zeros = 0;
            // Counts the leading zeros again to tell the two failures of number() apart: more than
            // 31 zeros is damage, anything less means that the bits ran out.
            while (zeros < bytes.size() * 8 && ((bytes[zeros / 8] >> (7 - zeros % 8)) & 1U) == 0)
                ++zeros;
            if (zeros > kMaxNumberBits) throw BoardCodeError("the code's length is damaged", first);
            throw BoardCodeError("the code breaks off after character " +
                                     std::to_string(code.size()) + ": some of it was lost",
                                 code.size());
        }
    }
    // Three bytes are the least that seal produces, and the lower limit keeps `total - 2` from
    // wrapping around below. A byte takes more than one character, so no permitted code has more
    // bytes than the character limit.
    if (total < 3 || total > kMaxBoardCodeCharacters)
        throw BoardCodeError("the code's length is damaged", first);
    const std::size_t expected = charactersFor(total);
    if (body.size() < expected) {
        throw BoardCodeError("the code breaks off after character " + std::to_string(code.size()) +
                                 "; the whole code has " + std::to_string(dot + 1 + expected) +
                                 " characters: some of it was lost",
                             code.size());
    }
    // Once both comparisons have passed, the body has exactly the characters for `total` bytes and
    // `bytes` holds just that many, so the check's two bytes can be indexed below.
    if (body.size() > expected) {
        throw BoardCodeError("the code should end after character " +
                                 std::to_string(dot + 1 + expected) +
                                 ", but more follows: it is damaged, or joined to other text",
                             first + expected);
    }
    // Bits that fill no byte reach neither the fields nor the check. With 4 bytes in 6 characters,
    // 4 bits are left over, and without this test 16 different last characters would read as the
    // same board.
    if (held > 0 && (buffer & ((1U << static_cast<unsigned>(held)) - 1U)) != 0)
        throw BoardCodeError("the code's last character is not one a board's code ends in",
                             code.size());
    std::vector<std::uint8_t> checked{static_cast<std::uint8_t>(version)};
    checked.insert(checked.end(), bytes.begin(), bytes.begin() + (total - 2));
    const std::uint16_t crc = crc16(checked, checked.size());
    if (bytes[total - 2] != (crc >> 8U) || bytes[total - 1] != (crc & 0xFFU)) {
        throw BoardCodeError("the code does not check out: a character of it was changed or lost",
                             0);
    }

    // Ends before the two bytes of the check, so that no field can be read from them. The length
    // is read once more just to step over it.
    BitReader r(bytes, total - 2, first);
    r.number("length");
    LevelDescription level;
    const std::size_t width = r.bits(4, "the board's size") + 1;
    const std::size_t height = r.bits(4, "the board's size") + 1;
    const std::size_t colours = r.bits(3, "the palette") + 1;
    std::vector<char> letters;
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = r.position();
        platform::Color color;
        char letter = 0;
        if (r.bits(1, "the palette") == 1) {
            const std::uint32_t shipped = r.bits(3, "the palette");
            // Three bits can name eight colours whatever the size of the shipped palette, so the
            // index is tested before it is used.
            if (shipped >= shippedPalette().size())
                r.fail("the palette's colour " + std::to_string(i + 1) + " is the game's colour " +
                           std::to_string(shipped + 1) + ", but the game has " +
                           std::to_string(shippedPalette().size()),
                       at);
            color = shippedPalette()[shipped].color;
            if (r.bits(1, "the palette") == 1) letter = shippedPalette()[shipped].letter;
        } else {
            std::array<float, 4> c{};
            for (float& value : c)
                value = static_cast<float>(r.bits(8, "the palette")) / 255.0f;
            color = platform::Color{c[0], c[1], c[2], c[3]};
        }
        // Still 0 unless the shipped letter was taken, in which case the encoder wrote no letter
        // index.
        if (letter == 0) {
            const std::uint32_t index = r.bits(6, "the palette");
            if (index >= 52)
                r.fail("the palette's colour " + std::to_string(i + 1) + " has no letter", at);
            letter = letterAt(index);
        }
        if (level.palette.count(letter) != 0)
            r.fail(std::string("the palette has the letter \"") + letter + "\" twice", at);
        // Looked up before this colour is added; afterwards the search could find the new entry
        // itself.
        if (const char same = level.letterOf(color))
            r.fail(std::string("the palette's letters \"") + same + "\" and \"" + letter +
                       "\" share a colour; buildings stack by colour, so they would merge",
                   at);
        level.palette[letter] = color;
        letters.push_back(letter);
    }
    // Cells name their colours in the palette's order.
    std::sort(letters.begin(), letters.end());

    const int colourBits = bitsFor(colours);
    bool anyBuilding = false;
    // The loop writes nothing for an empty cell, which keeps the CellSpec it is built with here.
    level.rows.assign(height, std::vector<CellSpec>(width));
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            CellSpec& cell = level.rows[row][column];
            const std::uint32_t kind = r.bits(2, "the grid");
            if (kind == kEmpty) continue;
            if (kind == kObstacle) {
                cell.kind = CellSpec::Kind::Obstacle;
                continue;
            }
            cell.kind = CellSpec::Kind::Building;
            anyBuilding = true;
            std::size_t floors = 1;
            if (kind == kTower) {
                const std::size_t at = r.position();
                floors = r.bits(3, "the grid") + 2;
                if (floors > kMaxTowerFloors)
                    r.fail(cellName(row, column) + ": the tower has " + std::to_string(floors) +
                               " floors; a tower has at most " + std::to_string(kMaxTowerFloors),
                           at);
            }
            for (std::size_t f = 0; f < floors; ++f) {
                const std::size_t at = r.position();
                const std::uint32_t colour = r.bits(colourBits, "the grid");
                // The width is rounded up to whole bits, so it can hold numbers without a colour:
                // three colours take two bits, and the value 3 has to be refused before it indexes
                // `letters`.
                if (colour >= colours)
                    r.fail(cellName(row, column) + ": the palette has " + std::to_string(colours) +
                               " colours, and no colour " + std::to_string(colour + 1),
                           at);
                const std::size_t levelAt = r.position();
                const std::uint32_t floorLevel = r.number("a level");
                if (floorLevel > static_cast<std::uint32_t>(kMaxFloorLevel))
                    r.fail(cellName(row, column) + ": the level " + std::to_string(floorLevel) +
                               " is more than " + std::to_string(kMaxFloorLevel),
                           levelAt);
                cell.floors.push_back(
                    FloorSpec{letters[colour], static_cast<std::int32_t>(floorLevel)});
            }
        }
    }
    if (!anyBuilding) r.fail("the board has no building; a board needs one at least");

    const bool hasPar = r.bits(1, "the flags") == 1;
    const bool hasSolution = r.bits(1, "the flags") == 1;
    level.deadEndsIntended = r.bits(1, "the flags") == 1;
    const bool hasName = r.bits(1, "the flags") == 1;
    const bool hasTip = r.bits(1, "the flags") == 1;
    if (hasPar) {
        const std::size_t at = r.position();
        const std::uint32_t par = r.number("par");
        // A gamma number can reach 32 bits, while the par is a signed 32-bit value, so the upper
        // half is refused before the cast.
        if (par > static_cast<std::uint32_t>(INT32_MAX)) r.fail("the par is out of range", at);
        level.par = static_cast<std::int32_t>(par);
    }
    if (hasSolution) {
        const std::size_t at = r.position();
        const std::uint32_t swipes = r.number("solution") - 1;
        if (swipes == 0) r.fail("the solution has no swipe", at);
        // Each swipe takes two bits. Comparing first refuses an impossible count at the place
        // where it stands, before the string grows towards it.
        if (swipes > r.left() / 2)
            r.fail("the solution has " + std::to_string(swipes) +
                       " swipes, more than the rest of the code holds",
                   at);
        std::string solution;
        for (std::uint32_t i = 0; i < swipes; ++i)
            solution += kSwipeLetters[r.bits(2, "the solution")];
        level.solution = std::move(solution);
    }
    if (hasName) {
        const std::size_t at = r.position();
        level.name = r.text("name", kMaxCodeNameBytes);
        // The encoder sets the name's flag only for a name with text, so an empty one here is
        // refused. A tip may be empty.
        if (level.name.empty() || !plainText(level.name))
            r.fail("the name is not a line of UTF-8 text", at);
    }
    if (hasTip) {
        const std::size_t at = r.position();
        level.tip = r.text("tip", kMaxTipBytes);
        if (!plainText(*level.tip)) r.fail("the tip is not a line of UTF-8 text", at);
    }
    // What is left is the last byte's padding: zeros in a code this build wrote.
    const std::size_t extra = r.position();
    // Fewer than eight bits may be left, all of them zero; a whole spare byte would mean a length
    // larger than the fields need. `extra` was taken first, because reading the padding moves the
    // position.
    if (r.left() >= 8 || (r.left() > 0 && r.bits(static_cast<int>(r.left()), "padding") != 0))
        r.fail("the code holds more than a board; it is damaged", extra);

    // Whatever passed above, the level reader has the last word on what a level may be.
    try {
        // Writes the level out as level text and parses that, so a board from a code meets the
        // same rules as one from a file. The parsed level is what is returned.
        LevelDescription read = parseLevelFile(levelFileText(level), "");
        read.source.clear();
        return read;
    } catch (const LevelFileError& e) {
        std::string why = e.what();
        // A leading ": " is removed, so that the reason follows directly on the sentence it is
        // joined to.
        if (why.rfind(": ", 0) == 0) why.erase(0, 2);
        throw BoardCodeError("the board is not a level the game can play: " + why, 0);
    }
}

// Packs a string of '0' and '1' as fields and seals it with a matching length and check. Other
// characters are skipped, so the bits may be written in groups. The fields themselves are not
// tested, so the result may be a code that decodeBoard refuses after its check has matched.
std::string sealFields(std::string_view fieldBits, int version) {
    BitWriter fields;
    for (const char bit : fieldBits) {
        if (bit == '0' || bit == '1') fields.bits(bit == '1' ? 1 : 0, 1);
    }
    return seal(fields, version);
}

// Cuts an existing fragment off the base before adding the new one; without a '#', find gives npos
// and substr keeps the whole base.
std::string boardLink(std::string_view base, std::string_view code) {
    return std::string(base.substr(0, base.find('#'))) + "#b=" + std::string(code);
}

// Takes a link, a bare fragment such as "x=1&b=1.AB", or the code alone. A code contains neither
// '#' nor '=', so text with none of the link marks is returned as it is. What is found is not
// tested here; decodeBoard does that.
std::optional<std::string> codeInLink(std::string_view text) {
    std::string_view fragment;
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        fragment = text.substr(hash + 1);
    } else if (text.find('=') != std::string_view::npos) {
        fragment = text;
    } else if (text.find("://") != std::string_view::npos) {
        return std::nullopt;  // a link without a fragment
    } else {
        return std::string(text);
    }
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view field = fragment.substr(0, amp);
        // Matches at the start of the field only, so a field such as "ab=" is passed over. The
        // first "b=" wins.
        if (field.rfind("b=", 0) == 0) return std::string(field.substr(2));
        if (amp == std::string_view::npos) break;
        fragment.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace share
