/*
 * Gives Guid its text form and the base interfaces their identities. parse reads the 8-4-4-4-12
 * hex form and toString prints it. fromString turns the three literals below into Guids during
 * static initialization and aborts the process if one does not parse.
 */
#include "platform/automation/Com.h"
#include <cstdio>
#include <cstdlib>

namespace automation {

// The standard identities of the base interfaces.
const Guid Unknown::kIid = Guid::fromString("{00000000-0000-0000-C000-000000000046}");
const Guid Dispatch::kIid = Guid::fromString("{00020400-0000-0000-C000-000000000046}");
const Guid ClassFactory::kIid = Guid::fromString("{00000001-0000-0000-C000-000000000046}");

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at pos; false on any non-hex character.
bool readHex(const QString& text, qsizetype pos, int digits, uint64_t& value)
{
    // value is reset on each call, so parse reuses one variable across groups. At most 8 digits
    // are read, which fit in 32 bits.
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int h = hexValue(text.at(pos + i));
        if (h < 0)
            return false;
        value = (value << 4) | uint64_t(h);
    }
    return true;
}

} // namespace

std::optional<Guid> Guid::parse(const QString& input)
{
    QString text = input.trimmed();
    // Braces count only as a pair: "{...}" and bare text pass, while a single brace fails.
    if (text.startsWith(u'{') != text.endsWith(u'}'))
        return std::nullopt;
    if (text.startsWith(u'{'))
        text = text.mid(1, text.size() - 2);
    // 8-4-4-4-12
    if (text.size() != 36 || text[8] != u'-' || text[13] != u'-' || text[18] != u'-' || text[23] != u'-')
        return std::nullopt;
    // The length and dash checks above guarantee that every position readHex reads exists.
    Guid g;
    uint64_t v = 0;
    if (!readHex(text, 0, 8, v)) return std::nullopt;
    g.data1 = uint32_t(v);
    if (!readHex(text, 9, 4, v)) return std::nullopt;
    g.data2 = uint16_t(v);
    if (!readHex(text, 14, 4, v)) return std::nullopt;
    g.data3 = uint16_t(v);
    // The fourth group's two bytes at 19 and 21 and the last group's six bytes from 24 to 34 fill
    // data4 in order. So for "...-C000-000000000046", data4[0] is 0xC0 and data4[7] is 0x46.
    const qsizetype bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(text, bytePos[i], 2, v)) return std::nullopt;
        g.data4[i] = uint8_t(v);
    }
    return g;
}

Guid Guid::fromString(const char* text)
{
    const auto g = parse(QString::fromLatin1(text));
    if (!g) {
        std::fprintf(stderr, "malformed GUID literal: %s\n", text);
        std::abort();
    }
    return *g;
}

QString Guid::toString() const
{
    // Holds the 38 characters of the braced form plus the terminating zero.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(data1),
                  unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return QString::fromLatin1(buf);
}

bool Guid::isNull() const
{
    return *this == Guid{};
}

} // namespace automation
