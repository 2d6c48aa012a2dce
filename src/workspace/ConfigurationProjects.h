#pragma once

#include <string>
#include <vector>

#include "workspace/Workspace.h"

namespace rudoridavu {

// The outcome of creating a configuration; a refusal carries the slot of its message.
enum class CreateConfigurationResult : int {
  Created = 0,
  NameNotValid = 105,   // not one folder name, or the folder could not be made
  AlreadyExists = 106,  // a folder of that name is there
  NameEmpty = 107,
};

// Creates the folder PROJECTS/name with an empty bank folder inside and opens it.
// The name is used exactly as typed. On a refusal nothing is created and
// nothing changes.
CreateConfigurationResult CreateConfiguration(Workspace& workspace, const std::string& name);

// The configurations in PROJECTS, in the order the file system lists them;
// hidden folders are left out; empty when the folder cannot be read.
std::vector<std::string> Load_Existing_Configuration(const std::string& projectsDir);

// The index of the first name equal to snc when a..z are taken as A..Z, or -1.
int Search_Open_Conf(const std::vector<std::string>& names, const std::string& snc);

// What the open window preselects: the open configuration as listed, else the
// first entry; index -1 and an empty name when the list is empty.
struct OpenChoice {
  int index = -1;
  std::string Name_Conf;
};
OpenChoice PreselectConfiguration(const Workspace& workspace, const std::vector<std::string>& names);

// Opens the configuration of that name; an empty name leaves none open.
void OpenConfiguration(Workspace& workspace, const std::string& name);

}  // namespace rudoridavu
