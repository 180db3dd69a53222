# Sourced by the art scripts: sets $svgpreview to a built svgpreview, taken from $SVGPREVIEW, else from
# $BUILD_DIR (default /tmp/build-art), building it there if missing. Needs $root, the checkout.
build=${BUILD_DIR:-/tmp/build-art}
svgpreview=${SVGPREVIEW:-$build/svgpreview}
if [ ! -x "$svgpreview" ]; then
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target svgpreview >/dev/null
  svgpreview=$build/svgpreview
fi
