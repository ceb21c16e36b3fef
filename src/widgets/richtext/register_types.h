#pragma once

namespace QEL {

void RegisterRichTextTypes();

}  // namespace QEL
