#pragma once

// A server of the tests' own, started as a child process on 127.0.0.1 and
// stopped when the object goes: tests/engine/net/serve.py in one of its modes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace quenwick::testing {

class LocalServer {
 public:
  LocalServer(const std::string& mode, const std::string& argument) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      const std::string script = std::string(QUENWICK_SOURCE_DIR) + "/tests/engine/net/serve.py";
      // The system's Python, whose packages the setup installs.
      const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
      ::execlp(python, python, script.c_str(), mode.c_str(), argument.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (std::FILE* out = ::fdopen(pipeEnds[0], "r")) {
      if (std::fscanf(out, "PORT %d", &_port) != 1) _port = 0;
      _out = out;
    }
  }
  ~LocalServer() { Stop(); }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  void Stop() {
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      ::waitpid(_pid, nullptr, 0);
      _pid = -1;
    }
    if (_out != nullptr) {
      std::fclose(_out);
      _out = nullptr;
    }
  }
  int Port() const { return _port; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(_port) + "/" + path;
  }

 private:
  pid_t _pid = -1;
  int _port = 0;
  std::FILE* _out = nullptr;
};

}  // namespace quenwick::testing
