// The system's requests to end a program (SIGTERM from kill or a shutdown,
// SIGINT from Ctrl+C in a terminal, SIGHUP when the session closes) reach the
// window's thread as an ordinary call, so the program can keep what must be
// kept before it ends. A second request while the first is being handled
// ends the program at once.
#pragma once

#include <functional>
#include <memory>

namespace tovik {

class SignauxDeFin {
  public:
    // quandFin runs on the window's thread, from the event loop, with the
    // signal's number; it is expected to end the program. One at a time.
    explicit SignauxDeFin(std::function<void(int)> quandFin);
    ~SignauxDeFin();
    SignauxDeFin(const SignauxDeFin&) = delete;
    SignauxDeFin& operator=(const SignauxDeFin&) = delete;

  private:
    struct Intérieur;
    std::unique_ptr<Intérieur> i_;
};

} // namespace tovik
