# Debian's source packages, fetched without changing the system's apt
# configuration. Sourced; the caller sets $cache (the tovan cache folder).
#
# fetch_source PACKAGE VERSION downloads Debian's source package of that
# version into the cache. The deb-src entries are the machine's own deb entries for its
# release (same URIs, suites, components and keyring), kept in a private apt
# directory so that the system's apt configuration stays as it is. The
# Windows and the wasm builds share that directory: one at a time (lock on
# file descriptor 8).
fetch_source() {
  local aptdir=$cache/apt srcdir=$cache/source
  mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache" "$srcdir"
  exec 8> "$cache/apt.lock"
  flock 8
  local codename sourcelist sourceparts
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  eval "$(apt-config shell sourcelist Dir::Etc::sourcelist/f sourceparts Dir::Etc::sourceparts/d)"
  {
    for file in "$sourcelist" "$sourceparts"*.list; do
      [ -f "$file" ] || continue
      awk -v release="$codename" '
        $1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) break
                      if ($(i + 1) ~ "^" release "($|-)") { $1 = "deb-src"; print } }' "$file"
    done
  } > "$aptdir/sources.list.d/deb-src.list"
  for file in "$sourceparts"*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: keep the enabled deb ones for this release, as deb-src.
    awk -v release="$codename" '
      function flush() { if (types ~ /(^| )deb( |$)/ && suites ~ "(^| )" release "($|-| )" && enabled != "no") {
                           print "Types: deb-src"; printf "%s", body; print "" }
                         types = suites = body = enabled = "" }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
      /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
      /^Enabled:/ { enabled = tolower($2) }
      { body = body $0 "\n" }
      END { flush() }' "$file"
  done > "$aptdir/sources.list.d/deb-src.sources"
  local apt_private=(-o DPkg::Lock::Timeout=600 -o APT::Sandbox::User="$(id -un)"
    -o Dir::Etc::sourcelist="$aptdir/sources.list.d/deb-src.list"
    -o Dir::Etc::sourceparts="$aptdir/sources.list.d"
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache")
  apt-get "${apt_private[@]}" update -qq
  (cd "$srcdir" && apt-get "${apt_private[@]}" source --download-only "$1=$2")
  flock -u 8
}
