#include "workspace/ConfigurationProjects.h"

#include "platform/Folders.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// The name of the open configuration: ActiveProjectDir less PROJECTS and its separator.
std::string OpenConfigurationName(const Workspace& workspace) {
  const std::string prefix = workspace.ProjectsDir + kPathSeparator;
  if (workspace.ActiveProjectDir.compare(0, prefix.size(), prefix) != 0) return {};
  return workspace.ActiveProjectDir.substr(prefix.size());
}

}  // namespace

CreateConfigurationResult CreateConfiguration(Workspace& workspace, const std::string& name) {
  if (name.empty()) return CreateConfigurationResult::NameEmpty;
  const std::string folder = JoinPath(workspace.ProjectsDir, name);
  if (FolderExists(folder)) return CreateConfigurationResult::AlreadyExists;
  if (!IsPlainFileName(name)) return CreateConfigurationResult::NameNotValid;
  if (!MakeFolder(folder)) return CreateConfigurationResult::NameNotValid;
  MakeFolder(JoinPath(folder, kBankFolderName));

  workspace.ActiveProjectName = name;
  workspace.ActiveProjectDir = folder;
  workspace.Set_Files();
  return CreateConfigurationResult::Created;
}

std::vector<std::string> Load_Existing_Configuration(const std::string& projectsDir) {
  return ListSubfolders(projectsDir);
}

int Search_Open_Conf(const std::vector<std::string>& names, const std::string& snc) {
  const std::string wanted = AsciiUpper(snc);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (AsciiUpper(names[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

OpenChoice PreselectConfiguration(const Workspace& workspace, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  int index = Search_Open_Conf(names, OpenConfigurationName(workspace));
  if (index < 0) index = 0;
  return {index, names[static_cast<std::size_t>(index)]};
}

void OpenConfiguration(Workspace& workspace, const std::string& name) {
  if (name.empty()) {
    workspace.ActiveProjectName.clear();
    workspace.ActiveProjectDir.clear();
  } else {
    workspace.ActiveProjectName = name;
    workspace.ActiveProjectDir = JoinPath(workspace.ProjectsDir, name);
  }
  workspace.Set_Files();
}

}  // namespace rudoridavu
