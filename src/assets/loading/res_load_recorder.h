#pragma once

#include <set>
#include <string>

/// Writes a list of texts, such as the names of loaded resources, to a file: each once in a run. It does
/// nothing until it is switched on. A file that cannot be written throws `IoError`.
class ResLoadRecorder {
public:
    static void SetRecordToggle(bool value) { s_recorde = value; }
    static void AppendLineToFile(const std::string& path, const std::string& ctx);
    /// Empties the file, but does not forget what was written.
    static void ClearFileCtx(const std::string& path);

private:
    static inline bool s_recorde = false;
    static inline std::set<std::string> s_curCtxs;
};
