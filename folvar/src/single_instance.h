#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Holds the lock that says a copy of the program runs; released when destroyed.
class SingleInstance {
  public:
    SingleInstance();
    ~SingleInstance();
    // True when no other copy runs (this one now holds the lock).
    bool claim();
    // The lock file, in the user's runtime directory.
    static QString lockPath();

  private:
    std::unique_ptr<QLockFile> m_lock;
};
