#include "xcb_library.h"

#include <dlfcn.h>

#include "library_symbol.h"

namespace {

Xcb Load() {
    Xcb xcb;
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return xcb;
    }
    const auto find = [library](auto& function, const char* name) {
        return FindSymbol(library, function, name);
    };
    const bool all = find(xcb.intern_atom, "xcb_intern_atom") &&
                     find(xcb.intern_atom_reply, "xcb_intern_atom_reply") &&
                     find(xcb.get_geometry, "xcb_get_geometry") &&
                     find(xcb.get_geometry_reply, "xcb_get_geometry_reply") &&
                     find(xcb.get_property, "xcb_get_property") &&
                     find(xcb.get_property_reply, "xcb_get_property_reply") &&
                     find(xcb.get_property_value, "xcb_get_property_value") &&
                     find(xcb.get_property_value_length, "xcb_get_property_value_length") &&
                     find(xcb.change_property, "xcb_change_property") &&
                     find(xcb.translate_coordinates, "xcb_translate_coordinates") &&
                     find(xcb.translate_coordinates_reply, "xcb_translate_coordinates_reply") &&
                     find(xcb.configure_window, "xcb_configure_window") &&
                     find(xcb.send_event, "xcb_send_event") &&
                     find(xcb.grab_server, "xcb_grab_server") &&
                     find(xcb.ungrab_server, "xcb_ungrab_server");
    if (all) {
        find(xcb.flush, "xcb_flush");
    }
    // The handle stays open: Qt's plugin keeps the library loaded for the process's life.
    return xcb;
}

}  // namespace

const Xcb* Xcb::Loaded() {
    static const Xcb xcb = Load();
    return xcb.flush != nullptr ? &xcb : nullptr;
}
