// A pixmap on the X server, freed when its owner goes.
#pragma once

#include <X11/Xlib.h>

#include <utility>

namespace pelandra::x11 {

class ServerPixmap {
public:
    ServerPixmap(::Display* connection, Pixmap pixmap) : m_connection(connection), m_pixmap(pixmap) {}
    // The source is left with 0, for which the destructor frees nothing, so the pixmap is freed
    // once, by its last owner.
    ServerPixmap(ServerPixmap&& other) noexcept
        : m_connection(other.m_connection), m_pixmap(std::exchange(other.m_pixmap, 0)) {}
    ServerPixmap& operator=(ServerPixmap&&) = delete;
    ServerPixmap(const ServerPixmap&) = delete;
    ServerPixmap& operator=(const ServerPixmap&) = delete;
    ~ServerPixmap() {
        // Needs the connection still open, so the owner must go before the display is closed.
        if (m_pixmap != 0) XFreePixmap(m_connection, m_pixmap);
    }

    Pixmap get() const { return m_pixmap; }

private:
    ::Display* m_connection;
    Pixmap m_pixmap;
};

}  // namespace pelandra::x11
