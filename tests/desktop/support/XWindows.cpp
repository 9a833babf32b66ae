/*
 * Acts on top-level X windows from an Xlib connection of its own, doing what a window manager
 * would: unmapping, mapping, or moving and resizing a window found by its title. WithWindow opens
 * the connection and searches the window tree depth-first with FindWindow, trying again for a
 * while. It then runs the change and syncs; when no window matches, it prints the tree with
 * PrintWindows to standard error. The three public functions differ only in the Xlib call they
 * pass as the change.
 */
#include "tests/desktop/support/XWindows.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace Velvane::Testing {

namespace {

::Window FindWindow(Display* display, ::Window parent, const std::string& title) {
    ::Window root = 0;
    ::Window grandparent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree returns zero when the tree cannot be read, and that subtree then counts as having
    // no match.
    if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0) {
        return 0;
    }
    ::Window found = 0;
    // Stops at the first match in depth-first order: a child's own name is checked, then its
    // descendants, then the next sibling.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        // XFetchName reads the window's name property; a name it returns is freed with XFree.
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name) {
                found = children[i];
            }
            XFree(name);
        }
        if (found == 0) {
            found = FindWindow(display, children[i], title);
        }
    }
    // With no children the list can be null, so it is freed only when present.
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Prints the display's windows with their titles and states, for a test whose window was not found.
void PrintWindows(Display* display, ::Window parent, int depth) {
    ::Window root = 0;
    ::Window grandparent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0) {
        // "%*s" with width 2 * depth and an empty string indents by two spaces a level.
        std::fprintf(stderr, "%*swindow 0x%lx: its children cannot be listed\n", 2 * depth, "", parent);
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        // The attributes start zeroed, so an unknown window prints a size of 0x0.
        const bool known = XGetWindowAttributes(display, children[i], &attributes) != 0;
        XFetchName(display, children[i], &name);
        const char* state = !known ? "?" : attributes.map_state == IsViewable ? "viewable" : "unmapped";
        std::fprintf(stderr, "%*swindow 0x%lx \"%s\" %s %dx%d\n", 2 * depth, "", children[i],
                     name != nullptr ? name : "", state, attributes.width, attributes.height);
        if (name != nullptr) {
            XFree(name);
        }
        PrintWindows(display, children[i], depth + 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

// Runs change on the window of that title from a connection of its own. The program's own
// connection may not have flushed the title yet on a busy machine, so the search is given two
// seconds.
template <class Change>
bool WithWindow(const std::string& title, Change change) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    ::Window window = FindWindow(display, DefaultRootWindow(display), title);
    // Up to 40 more searches 50 ms apart, each walking the whole tree again, before the window
    // counts as absent.
    for (int tries = 0; window == 0 && tries < 40; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindow(display, DefaultRootWindow(display), title);
    }
    if (window != 0) {
        change(display, window);
        // XSync flushes the request and waits for the server, so the change has reached it before
        // the connection closes.
        XSync(display, False);
    } else {
        std::fprintf(stderr, "no window titled \"%s\" on the display:\n", title.c_str());
        PrintWindows(display, DefaultRootWindow(display), 1);
    }
    XCloseDisplay(display);
    // True only means a window was found; the change's own outcome is not checked.
    return window != 0;
}

}  // namespace

bool MinimiseLikeAWindowManager(const std::string& title) {
    return WithWindow(title, [](Display* display, ::Window window) { XUnmapWindow(display, window); });
}

bool RestoreLikeAWindowManager(const std::string& title) {
    return WithWindow(title, [](Display* display, ::Window window) { XMapWindow(display, window); });
}

bool PlaceLikeAWindowManager(const std::string& title, int x, int y, unsigned int width,
                             unsigned int height) {
    return WithWindow(title, [&](Display* display, ::Window window) {
        // Captured by reference, which holds because the lambda runs only within this WithWindow
        // call.
        XMoveResizeWindow(display, window, x, y, width, height);
    });
}

}  // namespace Velvane::Testing
