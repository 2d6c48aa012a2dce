// The process that only reads an EDE file, for EdeListProcessBench to measure
// `rudoridavu-cli ede list` against: it lists the objects as the CLI does and
// prints their count, so what the CLI adds is its start and the printing.
// Usage: rudoridavu-ede-read-floor FILE
#include <cstdio>

#include "bacnet/ede/EdeFile.h"

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  const rudoridavu::EdeFileRead read = rudoridavu::Load_EDE_File(argv[1]);
  if (read.load.state != rudoridavu::FileState::Loaded) return 2;
  std::printf("{\"objects\": %zu}\n", read.List_EDE_Var.size());
  return 0;
}
