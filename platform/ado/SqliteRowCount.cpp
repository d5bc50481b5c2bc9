#include "platform/ado/SqliteRowCount.h"
#include <sqlite3.h>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80); }

bool sameWord(std::string_view word, const char* keyword)
{
    const std::string_view k(keyword);
    if (word.size() != k.size())
        return false;
    for (size_t i = 0; i < k.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != k[i])
            return false;
    return true;
}

// The words outside every parenthesis, quote and comment, with where each starts.
struct Word {
    std::string_view text;
    size_t start;
};

std::vector<Word> outerWords(std::string_view sql)
{
    std::vector<Word> words;
    int depth = 0;
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        const auto skipTo = [&](char close, bool doubled) {
            for (++i; i < sql.size(); ++i)
                if (sql[i] == close) {
                    if (doubled && i + 1 < sql.size() && sql[i + 1] == close)
                        ++i;
                    else
                        break;
                }
            ++i;
        };
        if (c == '\'' || c == '"' || c == '`') {
            skipTo(c, true);
        } else if (c == '[') {
            skipTo(']', false);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            ++i;
        } else if (isWordChar(c)) {
            const size_t start = i;
            while (i < sql.size() && isWordChar(sql[i]))
                ++i;
            if (depth == 0)
                words.push_back({sql.substr(start, i - start), start});
        } else {
            ++i;
        }
    }
    return words;
}

// sql without the ORDER BY of its outermost query, which cannot change how many rows it
// gives, LIMIT and OFFSET kept: SQLite counts a subquery that sorts by running it in full,
// one it need not sort from the table's pages alone.
std::string withoutOuterOrderBy(std::string_view sql)
{
    const std::vector<Word> words = outerWords(sql);
    for (size_t i = words.size(); i-- > 1;) {
        if (!sameWord(words[i - 1].text, "ORDER") || !sameWord(words[i].text, "BY"))
            continue;
        size_t end = sql.size();
        for (size_t j = i + 1; j < words.size(); ++j)
            if (sameWord(words[j].text, "LIMIT")) {
                end = words[j].start;
                break;
            }
        return std::string(sql.substr(0, words[i - 1].start)) + " " + std::string(sql.substr(end));
    }
    return std::string(sql);
}

// What the program of sql (as EXPLAIN lists it) reads, and whether it computes something that
// can fail on a row: a function (json() of malformed text, abs() of the least integer), an
// aggregate (a sum that overflows), a virtual table, joined text (one past the length limit),
// an integer check or a failing halt. A view or a generated column shows its expressions in
// the program, wherever they are written.
struct Program {
    bool mayFail = false;
    // The b-trees it opens, as (database, root page); a root held in a register counts as
    // unknown, which no other program's b-trees equal.
    std::set<std::pair<int, int>> bTrees;
    bool unknownBTree = false;
    bool sameBTrees(const Program& other) const
    {
        return !unknownBTree && !other.unknownBTree && bTrees == other.bTrees;
    }
};

std::optional<Program> programOf(sqlite3* db, const std::string& sql)
{
    static constexpr std::string_view kMayFail[] = {
        "Function", "PureFunc", "AggStep", "AggStep1", "AggValue", "AggInverse", "AggFinal", "VOpen",
        "VFilter",  "VColumn",  "VNext",   "VInitIn",  "VCheck",   "VBegin",     "VUpdate",  "Concat",
    };
    constexpr int kRootInRegister = 0x02; // the opening's P5 flag
    const std::string explain = "EXPLAIN " + sql;
    sqlite3_stmt* listing = nullptr;
    if (sqlite3_prepare_v2(db, explain.c_str(), int(explain.size()), &listing, nullptr) != SQLITE_OK || !listing) {
        sqlite3_finalize(listing);
        return std::nullopt;
    }
    Program program;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(listing)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(listing, 1));
        const std::string_view opcode = name ? name : "";
        const int p1 = sqlite3_column_int(listing, 2);
        const int p2 = sqlite3_column_int(listing, 3);
        const int p3 = sqlite3_column_int(listing, 4);
        const int p5 = sqlite3_column_int(listing, 6);
        if (std::find(std::begin(kMayFail), std::end(kMayFail), opcode) != std::end(kMayFail) ||
            (opcode == "MustBeInt" && p2 == 0) || (opcode == "Halt" && p1 != 0))
            program.mayFail = true;
        if (opcode == "OpenRead" || opcode == "ReopenIdx" || opcode == "OpenWrite") {
            if (p5 & kRootInRegister)
                program.unknownBTree = true;
            else
                program.bTrees.emplace(p3, p2);
        }
    }
    sqlite3_finalize(listing);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return program;
}

} // namespace

std::optional<uint64_t> countRowsOf(sqlite3_stmt* statement)
{
    if (!sqlite3_stmt_busy(statement) || !sqlite3_stmt_readonly(statement) || sqlite3_stmt_isexplain(statement) ||
        sqlite3_bind_parameter_count(statement) > 0)
        return std::nullopt;
    const char* text = sqlite3_sql(statement);
    if (!text)
        return std::nullopt;
    std::string_view sql(text);
    while (!sql.empty() && (sql.back() == ';' || std::isspace(static_cast<unsigned char>(sql.back()))))
        sql.remove_suffix(1);
    // The line break ends a comment the SQL ends with.
    const std::string command = std::string(sql) + "\n";
    sqlite3* db = sqlite3_db_handle(statement);
    const std::optional<Program> walk = programOf(db, command);
    if (!walk || walk->mayFail)
        return std::nullopt;
    // SQL that is no subquery (a pragma, an unclosed comment) fails to prepare and is stepped
    // through instead.
    const std::string counting = "SELECT count(*) FROM (" + withoutOuterOrderBy(sql) + "\n)";
    // A count that reads other b-trees than the walk (the rows of an index in place of its
    // table's, say) need not find the walk's rows in a file whose index and table disagree.
    const std::optional<Program> counter = programOf(db, counting);
    if (!counter || !counter->sameBTrees(*walk))
        return std::nullopt;
    sqlite3_stmt* count = nullptr;
    const char* tail = nullptr;
    std::optional<uint64_t> rows;
    if (sqlite3_prepare_v2(db, counting.c_str(), int(counting.size()), &count, &tail) ==
            SQLITE_OK &&
        count && tail == counting.c_str() + counting.size() && sqlite3_step(count) == SQLITE_ROW) {
        const sqlite3_int64 n = sqlite3_column_int64(count, 0);
        if (n >= 0)
            rows = uint64_t(n);
    }
    sqlite3_finalize(count);
    return rows;
}

bool CountedRun::countAndPassOver(sqlite3_stmt* statement)
{
    if (!passing_)
        return false;
    if (!rows_) {
        rows_ = countRowsOf(statement);
        if (!rows_) {
            passing_ = false;
            return false;
        }
    }
    ++position_;
    return true;
}

} // namespace ado
