#pragma once

#include <QFont>

#include <thread>

// Loads the font database and resolves one font on a worker thread. The
// database is shared by all threads and guarded by Qt; loading it (and
// finding what a family falls back to) is the slowest part of the first
// text a window lays out, so doing it while the splash window shows keeps
// it off the main window's way. The destructor waits for the worker.
class FontWarmUp
{
public:
    explicit FontWarmUp(const QFont &font);
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Returns once the worker is done; later calls return at once.
    void wait();

private:
    std::thread m_worker;
};
