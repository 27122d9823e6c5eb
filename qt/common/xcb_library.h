#pragma once

#include <xcb/xcb.h>

// The libxcb functions that the windows' frames are placed with. Qt's xcb plugin has loaded the
// library already; looking them up there, instead of linking the program to it, spares every
// start of the program the resolution of its symbols through one more library.
struct Xcb {
    decltype(&xcb_intern_atom) intern_atom = nullptr;
    decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
    decltype(&xcb_get_geometry) get_geometry = nullptr;
    decltype(&xcb_get_geometry_reply) get_geometry_reply = nullptr;
    decltype(&xcb_get_property) get_property = nullptr;
    decltype(&xcb_get_property_reply) get_property_reply = nullptr;
    decltype(&xcb_get_property_value) get_property_value = nullptr;
    decltype(&xcb_get_property_value_length) get_property_value_length = nullptr;
    decltype(&xcb_change_property) change_property = nullptr;
    decltype(&xcb_translate_coordinates) translate_coordinates = nullptr;
    decltype(&xcb_translate_coordinates_reply) translate_coordinates_reply = nullptr;
    decltype(&xcb_configure_window) configure_window = nullptr;
    decltype(&xcb_send_event) send_event = nullptr;
    decltype(&xcb_grab_server) grab_server = nullptr;
    decltype(&xcb_ungrab_server) ungrab_server = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    // Null where the library is not loaded or lacks a function.
    static const Xcb* Loaded();
};
