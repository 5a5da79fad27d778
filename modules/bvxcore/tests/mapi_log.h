// Reading what the stand-in mapi32.dll recorded (tests/standins/mapi): one record a line,
// the call's name first, then tab-separated name=value fields.
#pragma once
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace mapitest {

// One recorded line. A field name that occurs twice in the line keeps its last value.
struct Call {
    std::string name;  // "load", "MAPILogon", "MAPISendMail", "MAPILogoff"
    std::map<std::string, std::string> fields;
    // Looks up without inserting, so it works on a const Call; an absent field reads as
    // "<missing>", which can be told from a field recorded empty.
    std::string operator[](const std::string& field) const {
        auto it = fields.find(field);
        return it == fields.end() ? "<missing>" : it->second;
    }
};

// The stand-in's escapes (\\, \t, \r, \n) undone.
inline std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

inline std::vector<Call> ReadCalls(const std::string& path) {
    std::vector<Call> calls;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.back() != '\r') break;  // still being written
        line.pop_back();
        Call call;
        size_t at = line.find('\t');
        call.name = line.substr(0, at);
        while (at != std::string::npos) {
            const size_t next = line.find('\t', at + 1);
            const std::string field =
                line.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            const size_t eq = field.find('=');
            call.fields[field.substr(0, eq)] =
                eq == std::string::npos ? "" : Unescape(field.substr(eq + 1));
            at = next;
        }
        calls.push_back(call);
    }
    return calls;
}

inline std::vector<std::string> Names(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.name);
    return names;
}

// Lower-case digits without a prefix or padding; a null pointer gives "0".
inline std::string Hex(const void* p) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(p)));
    return buffer;
}

inline std::string SystemDir() {
    char dir[MAX_PATH] = "";
    GetSystemDirectoryA(dir, sizeof(dir));
    return dir;
}

}  // namespace mapitest
