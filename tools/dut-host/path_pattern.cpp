#include "path_pattern.h"

#include <ctype.h>

#include <algorithm>
#include <filesystem>

namespace dut_host {
namespace {

#ifdef _WIN32
const char Separators[] = "/\\";
bool Same_Character(char a, char b) {
    return tolower((unsigned char)a) == tolower((unsigned char)b);
}
#else
const char Separators[] = "/";
bool Same_Character(char a, char b) {
    return a == b;
}
#endif

bool Match_From(const char *pattern, const char *name) {
    for (; *pattern != '\0'; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char *rest = name;; ++rest) {
                if (Match_From(pattern + 1, rest))
                    return true;
                if (*rest == '\0')
                    return false;
            }
        }
        if (*name == '\0' || (*pattern != '?' && !Same_Character(*pattern, *name)))
            return false;
    }
    return *name == '\0';
}

// The paths that `pattern`'s components from `at` on match under each of
// `bases` (each spelt with its separator at the end, or "" for here).
std::vector<std::string> Matches_Under(const std::vector<std::string> &bases,
                                       const std::string &pattern, size_t at) {
    size_t end = pattern.find_first_of(Separators, at);
    bool last = end == std::string::npos;
    std::string component = pattern.substr(at, last ? std::string::npos : end - at);
    std::string separator = last ? "" : pattern.substr(end, 1);
    std::vector<std::string> found;
    for (const std::string &base : bases) {
        if (!Has_Wildcard(component)) {
            found.push_back(base + component + separator);
            continue;
        }
        namespace fs = std::filesystem;
        std::error_code error;
        for (fs::directory_iterator entry(base.empty() ? "." : base, error), done;
             !error && entry != done; entry.increment(error)) {
            std::string name = entry->path().filename().string();
            std::error_code unknown;
            if (Name_Matches(component, name) && (last || entry->is_directory(unknown)))
                found.push_back(base + name + separator);
        }
    }
    if (last || found.empty())
        return found;
    size_t next = pattern.find_first_not_of(Separators, end);
    if (next == std::string::npos)
        return found; // the pattern ends in a separator: the folders themselves
    return Matches_Under(found, pattern, next);
}

} // namespace

bool Has_Wildcard(const std::string &text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool Name_Matches(const std::string &pattern, const std::string &name) {
    if (!name.empty() && name[0] == '.' && (pattern.empty() || pattern[0] != '.'))
        return false;
    return Match_From(pattern.c_str(), name.c_str());
}

bool Expand_Wildcards(const std::vector<std::string> &arguments, std::vector<std::string> *paths,
                      std::string *error) {
    for (const std::string &argument : arguments) {
        if (!Has_Wildcard(argument)) {
            paths->push_back(argument);
            continue;
        }
        // A leading "/" stays as written; so does a drive ("Z:"), as a
        // component without wildcards.
        size_t first = argument.find_first_not_of(Separators);
        std::vector<std::string> found;
        for (const std::string &path :
             Matches_Under({argument.substr(0, first)}, argument, first)) {
            std::error_code missing;
            if (std::filesystem::exists(path, missing))
                found.push_back(path);
        }
        if (found.empty()) {
            *error = "no file matches " + argument;
            return false;
        }
        std::sort(found.begin(), found.end());
        paths->insert(paths->end(), found.begin(), found.end());
    }
    return true;
}

} // namespace dut_host
