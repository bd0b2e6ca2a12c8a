// Runs the built tavrin-cli for the command tests and captures what it prints and how it exits.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace tavrin::testing {

struct CliOutput {
  std::string out;
  int status;  // the exit code, -1 when it could not be run or did not exit
};

// Runs tavrin-cli with arguments (already quoted for the shell); standard error is dropped.
inline CliOutput runCliCapturing(const std::string& arguments) {
  std::string command = std::string("'") + TAVRIN_CLI_PATH + "' " + arguments + " 2>/dev/null";
  CliOutput run{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tavrin::testing
