// The precompiled test headers are made with this target (cmake/aero.cmake); it has nothing else.
