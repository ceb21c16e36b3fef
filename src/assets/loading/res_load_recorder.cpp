#include "assets/loading/res_load_recorder.h"

#include <fstream>

#include "engine/core/errors.h"
#include "engine/core/files.h"

void ResLoadRecorder::AppendLineToFile(const std::string& path, const std::string& ctx) {
    if (!s_recorde) return;
    std::ofstream file(path, std::ios::app);
    if (!s_curCtxs.contains(ctx)) file << ctx << '\n';
    if (!file.flush()) throw engine::IoError("Cannot write " + path);
    s_curCtxs.insert(ctx);
}

void ResLoadRecorder::ClearFileCtx(const std::string& path) {
    if (s_recorde) engine::WriteFile(path, {});
}
