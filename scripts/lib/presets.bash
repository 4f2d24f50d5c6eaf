# Configures a build folder from a preset of CMakePresets.json. Sourced.
#
# configure_preset PRESET BUILD_DIR [CMAKE_ARGUMENT...] runs
# cmake --preset PRESET -B BUILD_DIR with the arguments. CMake cannot move a
# build folder to another source folder or generator in place (the fuzz
# targets were once a project of their own, the sanitize build once used
# Ninja), so a folder configured so forgets its configuration first.

# preset_generator PRESET: the preset's generator, through the presets it
# inherits, or CMake's default one.
preset_generator() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import json, os, sys
presets = {p["name"]: p for p in json.load(open("CMakePresets.json"))["configurePresets"]}
def generator(name):
    preset = presets[name]
    if "generator" in preset:
        return preset["generator"]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found = generator(parent)
        if found:
            return found
    return None
print(generator(sys.argv[1]) or os.environ.get("CMAKE_GENERATOR", "Unix Makefiles"))
PYTHON
}

configure_preset() {
    local preset=$1 build=$2 cache=$2/CMakeCache.txt source generator wanted
    shift 2
    if [ -f "$cache" ]; then
        source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
        generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
        wanted=$(preset_generator "$preset")
        if [ "$(realpath -m "$source")" != "$(pwd -P)" ] || [ "$generator" != "$wanted" ]; then
            echo "${0##*/}: $build was configured from $source with $generator: configuring it afresh"
            rm -rf "$cache" "$build/CMakeFiles"
        fi
    fi
    cmake --preset "$preset" -B "$build" "$@"
}
