# Release layout (cmake --install).
