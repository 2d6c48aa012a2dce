#include "compiler/BankFiles.h"

#include "platform/Folders.h"
#include "workspace/Workspace.h"

namespace rudoridavu {

std::string BankFolderIn(const std::string& projectDir) { return JoinPath(projectDir, kBankFolderName); }

}  // namespace rudoridavu
