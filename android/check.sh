#!/usr/bin/env bash
# Checks the Android project as far as it can be checked without the Android SDK and NDK:
#   - every XML file parses (xmllint);
#   - every launcher icon and the store icon exist at their sizes (ImageMagick identify);
#   - TavrelActivity names the native libraries in load order, and the Gradle build asks CMake for them;
#   - the package identifier setting, the activity's Java package and folder, and the manifest's activity
#     name agree, and app/build.gradle takes the namespace and application id from that setting;
#   - the manifest has the permissions and orientation the game needs, and its resource references exist;
#   - the backup rules (Android 6-11 and 12+) include the save, prefs.sqlite;
#   - the Gradle files reference only files that exist, and pass CMake only cache variables
#     cmake/Android.cmake defines;
#   - the shell scripts parse;
#   - with a JDK: TavrelActivity compiles against a stand-in SDLActivity, and its getLibraries() returns
#     the libraries in order;
#   - with Groovy: app/build.gradle, run by dry_run.groovy, hands the plugin the namespace, application id,
#     version, CMake path and arguments, SDL's Java folder and the packed assets archive, stopping
#     when the archive is missing, and refuses an SDL folder without Java sources.
#   android/check.sh      (needs xmllint from libxml2-utils and identify from imagemagick; javac and groovy
#                          from Debian's default-jdk-headless and groovy, else those parts are skipped)
# It does not build: android/host_check.sh builds and runs the native side on the desktop.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
app=$here/app
res=$app/src/main/res
manifest=$app/src/main/AndroidManifest.xml
failures=0
checks=0

pass() { checks=$((checks + 1)); }
fail() { checks=$((checks + 1)); failures=$((failures + 1)); echo "FAIL: $*"; }
expect() { # expect DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then pass; else fail "$what"; fi
}

for tool in xmllint identify; do
  command -v "$tool" >/dev/null || { echo "check: $tool is missing (apt-get install libxml2-utils imagemagick)" >&2; exit 2; }
done

# The value of a key in gradle.properties.
property() { sed -n "s/^$1=//p" "$here/gradle.properties" | tail -n 1; }
# An attribute of the manifest's first element matching a path, whatever its namespace prefix.
manifest_attr() { xmllint --xpath "string($1/@*[local-name()='$2'])" "$manifest" 2>/dev/null; }

# XML
while IFS= read -r xml; do
  expect "${xml#"$root/"} does not parse" xmllint --noout "$xml"
done < <(find "$here" \( -path "$here/build" -o -path "$here/app/build" -o -path "$here/third_party" -o -path "$here/.gradle" \) -prune \
  -o -name '*.xml' -print | sort)

# Icons: the launcher icon at every density, and the store icon.
icon_size() { # icon_size FILE SIZE
  [ -f "$1" ] || { fail "${1#"$root/"} is missing"; return; }
  local got
  got=$(identify -format '%wx%h' "$1" 2>/dev/null)
  if [ "$got" = "$2x$2" ]; then pass; else fail "${1#"$root/"} is ${got:-unreadable}, not $2x$2"; fi
}
for pair in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  icon_size "$res/mipmap-${pair%%:*}/ic_launcher.png" "${pair##*:}"
done
icon_size "$here/store/icon-512.png" 512

# The package identifier.
app_id=$(property tavrel.applicationId)
expect "gradle.properties sets no tavrel.applicationId" test -n "$app_id"
activity_java=$app/src/main/java/${app_id//.//}/TavrelActivity.java
expect "TavrelActivity.java is not in the folder of package $app_id" test -f "$activity_java"
java_package=$(sed -n 's/^package \([A-Za-z0-9_.]*\);/\1/p' "$activity_java" 2>/dev/null)
expect "TavrelActivity.java is in package '$java_package', not $app_id" test "$java_package" = "$app_id"
activity_name=$(manifest_attr "//activity" name)
expect "the manifest's activity is '$activity_name', not $app_id.TavrelActivity" test "$activity_name" = "$app_id.TavrelActivity"
manifest_package=$(manifest_attr "/manifest" package)
expect "the manifest sets package=\"$manifest_package\": the namespace comes from app/build.gradle" test -z "$manifest_package"
for key in namespace applicationId; do
  expect "app/build.gradle does not set $key from the setting" grep -qE "^\s*$key = appId\s*$" "$app/build.gradle"
done
expect "app/build.gradle does not read tavrel.applicationId" grep -q "setting('tavrel.applicationId'" "$app/build.gradle"

# The native libraries: the activity's load order, and the Gradle build's CMake targets.
expected="SDL2 SDL2_image SDL2_ttf SDL2_mixer main"
libraries=$(sed -n '/getLibraries/,/}/p' "$activity_java" 2>/dev/null | grep -o '"[A-Za-z0-9_]*"' | tr -d '"' | xargs)
expect "TavrelActivity loads '$libraries', not '$expected'" test "$libraries" = "$expected"
expect "TavrelActivity does not subclass org.libsdl.app.SDLActivity" \
  grep -qsE 'import org\.libsdl\.app\.SDLActivity;|extends org\.libsdl\.app\.SDLActivity' "$activity_java"
expect "TavrelActivity does not extend SDLActivity" grep -qs 'class TavrelActivity extends \(org\.libsdl\.app\.\)\?SDLActivity' "$activity_java"
targets=$(grep -E "^\s*targets " "$app/build.gradle" | grep -o "'[A-Za-z0-9_]*'" | tr -d "'" | tr ' ' '\n' | sort | xargs)
expect "the Gradle build asks CMake for '$targets', not the activity's libraries" \
  test "$targets" = "$(echo "$expected" | tr ' ' '\n' | sort | xargs)"

# The manifest: permissions, orientation, and the resources it refers to.
for permission in INTERNET ACCESS_NETWORK_STATE; do
  expect "the manifest lacks android.permission.$permission" \
    test -n "$(xmllint --xpath "//uses-permission[@*[local-name()='name']='android.permission.$permission']" "$manifest" 2>/dev/null)"
done
orientation=$(manifest_attr "//activity" screenOrientation)
expect "the activity's orientation is '$orientation', not a portrait one" grep -qiE '^(sensor|user|reverse)?portrait$' <<<"$orientation"
expect "the activity is not the launcher's" grep -q 'android.intent.category.LAUNCHER' "$manifest"
while IFS= read -r ref; do
  type=${ref%%/*}; name=${ref#*/}; type=${type#@}
  case $type in
    mipmap)
      for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
        expect "@mipmap/$name has no mipmap-$density/$name.png" test -f "$res/mipmap-$density/$name.png"
      done ;;
    string|style)
      expect "@$type/$name is not defined under res/values" grep -qs "<$type name=\"$name\"" "$res"/values/*.xml ;;
    xml)
      expect "@xml/$name has no res/xml/$name.xml" test -f "$res/xml/$name.xml" ;;
    *) fail "the manifest refers to @$type/$name, which this check does not know" ;;
  esac
done < <(grep -o '"@[a-z]*/[A-Za-z0-9_.]*"' "$manifest" | tr -d '"' | sort -u)
# Backups keep the save, prefs.sqlite in the app's files folder, under every kind of backup the rules name.
for rules in backup_rules data_extraction_rules; do
  expect "the manifest does not name @xml/$rules" grep -q "\"@xml/$rules\"" "$manifest"
  kinds=$(xmllint --xpath "count(/*/*[not(self::include) and not(self::exclude)])" "$res/xml/$rules.xml" 2>/dev/null)
  saves=$(xmllint --xpath "count(//include[@domain='file' and @path='prefs.sqlite'])" "$res/xml/$rules.xml" 2>/dev/null)
  expect "res/xml/$rules.xml does not include prefs.sqlite in each of its backups" test "$saves" -ge "$(( kinds > 0 ? kinds : 1 ))"
done
app_name=$(xmllint --xpath "string(//string[@name='app_name'])" "$res/values/strings.xml" 2>/dev/null)
expect "the app name is '$app_name', not Tavrel" test "$app_name" = "Tavrel"

# Files the Gradle files name: rootProject.file() from android/, file() from the module's folder,
# new File(repoRoot, ...) from the checkout, and the modules settings.gradle includes. local.properties is
# each machine's own (not committed) and may be absent.
optional="local.properties"
gradle_ref() { # gradle_ref GRADLE_FILE BASE_DIR PATTERN
  grep -oE "$3\('[^'\$]+'\)" "$1" | sed -E "s/^.*\('([^']+)'\)$/\1/" | while IFS= read -r path; do
    case " $optional " in *" $path "*) continue ;; esac
    echo "$2/$path"
  done
}
while IFS= read -r gradle; do
  dir=$(dirname "$gradle")
  while IFS= read -r target; do
    expect "${gradle#"$root/"} names ${target#"$root/"}, which does not exist" test -e "$target"
  done < <(gradle_ref "$gradle" "$here" 'rootProject\.file'
           grep -oE "(^|[^.])file\('[^'\$]+'\)" "$gradle" | sed -E "s/^.*\('([^']+)'\)$/\1/" | sed "s|^|$dir/|"
           grep -oE "new File\(repoRoot, '[^'\$]+'\)" "$gradle" | sed -E "s/^.*'([^']+)'\)$/\1/" | sed "s|^|$root/|")
done < <(find "$here" -maxdepth 2 -name '*.gradle' | sort)
while IFS= read -r module; do
  expect "settings.gradle includes :$module, which has no $module/build.gradle" test -f "$here/$module/build.gradle"
done < <(sed -n "s/^include '\:\(.*\)'/\1/p" "$here/settings.gradle")
while IFS= read -r variable; do
  expect "app/build.gradle passes $variable, which cmake/Android.cmake does not define" \
    grep -qE "^set\($variable |^option\($variable " "$root/cmake/Android.cmake"
done < <(grep -oE '"-D(TAVREL_[A-Z_]*_DIR)=' "$app/build.gradle" | sed -E 's/"-D(.*)=/\1/')
for option in TAVREL_TESTS TAVREL_BENCH; do
  expect "app/build.gradle does not turn $option off" grep -q "'-D$option=OFF'" "$app/build.gradle"
done

# Tools of the two optional parts below: a JDK (javac) and Groovy (Debian's groovy package).
if [ -z "${JAVA_HOME:-}" ] && [ ! -x /usr/lib/jvm/default-java/bin/java ] && command -v javac >/dev/null; then
  JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
  export JAVA_HOME
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in SDL folder: only the class TavrelActivity extends, with the one method it overrides.
fake_sdl=$work/SDL2
mkdir -p "$fake_sdl/android-project/app/src/main/java/org/libsdl/app"
cat >"$fake_sdl/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" <<'JAVA'
package org.libsdl.app;

public class SDLActivity {
    protected String[] getLibraries() { return new String[0]; }
}
JAVA

# Java: TavrelActivity compiles against that stand-in, and a probe in its package lists what it loads.
if command -v javac >/dev/null; then
  mkdir -p "$work/probe" "$work/classes"
  cat >"$work/probe/Probe.java" <<JAVA
package $app_id;

public class Probe {
    public static void main(String[] args) {
        System.out.println(String.join(" ", new TavrelActivity().getLibraries()));
    }
}
JAVA
  if javac -d "$work/classes" "$activity_java" "$work/probe/Probe.java" \
      "$fake_sdl/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" 2>"$work/javac.log"; then
    pass
    loaded=$(java -cp "$work/classes" "$app_id.Probe")
    expect "TavrelActivity.getLibraries() returns '$loaded', not '$expected'" test "$loaded" = "$expected"
  else
    fail "TavrelActivity.java does not compile against SDLActivity: $(head -n 3 "$work/javac.log" 2>/dev/null)"
  fi
else
  echo "skipped: the Java compile (no javac)"
fi

# Gradle logic: app/build.gradle run by dry_run.groovy, once per case, on what it hands to the plugin.
if command -v groovy >/dev/null && { [ -n "${JAVA_HOME:-}" ] || [ -x /usr/lib/jvm/default-java/bin/java ]; }; then
  mkdir -p "$work/packed"
  : >"$work/packed/assets.zip"
  # A packed archive by default (the build stops without one); later pairs win.
  dry() { groovy "$here/dry_run.groovy" sdl.dir="$fake_sdl" tavrel.assetsZip="$work/packed/assets.zip" "$@" 2>&1; }
  has() { # has DESCRIPTION OUTPUT LINE
    if grep -qxF -- "$3" <<<"$2"; then pass; else fail "$1: no line '$3'"; fi
  }
  out=$(dry)
  has "default build" "$out" "android.namespace = $app_id"
  has "default build" "$out" "android.defaultConfig.applicationId = $app_id"
  has "default build" "$out" "android.externalNativeBuild.cmake.path = $root/CMakeLists.txt"
  has "default build" "$out" "android.sourceSets.main.java.srcDir($fake_sdl/android-project/app/src/main/java)"
  has "default build" "$out" "android.defaultConfig.ndk.abiFilters(arm64-v8a armeabi-v7a x86_64)"
  version=$(sed -nE 's/^project\(tavrel VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
  has "default build" "$out" "android.defaultConfig.versionName = $version"
  arguments=$(grep '^android.defaultConfig.externalNativeBuild.cmake.arguments(' <<<"$out")
  for argument in -DTAVREL_TESTS=OFF -DTAVREL_BENCH=OFF "-DTAVREL_SDL_DIR=$fake_sdl"; do
    expect "default build: CMake gets no $argument" grep -qF -- " $argument" <<<" ${arguments#*(}"
  done
  has "a packed archive" "$(dry tavrel.assetsZip="$work/packed/assets.zip")" "android.sourceSets.main.assets.srcDirs = $work/packed"
  has "no packed archive" "$(dry tavrel.assetsZip="$work/none/assets.zip")" \
    "GradleException: $work/none/assets.zip is missing: run android/pack_assets.sh"
  out=$(groovy "$here/dry_run.groovy" sdl.dir="$work/none" 2>&1)
  expect "an SDL folder without android-project is not refused" grep -q '^GradleException: sdl.dir' <<<"$out"
  expect "an SDL folder without HIDDeviceManager.java is warned about" test -z "$(grep '^warn:' <<<"$(dry)")"
  printf 'class HIDDeviceManager { void f() { registerReceiver(r, filter); } }\n' \
    >"$fake_sdl/android-project/app/src/main/java/org/libsdl/app/HIDDeviceManager.java"
  expect "an SDL folder whose receivers lack export flags is not warned about" grep -q '^warn: tavrel: the SDL2 release' <<<"$(dry)"
  rm "$fake_sdl/android-project/app/src/main/java/org/libsdl/app/HIDDeviceManager.java"
  out=$(dry tavrel.applicationId=com.example.other)
  has "another package identifier" "$out" "android.namespace = com.example.other"
  has "another package identifier" "$out" "android.defaultConfig.applicationId = com.example.other"
else
  echo "skipped: the Gradle logic (no groovy; apt-get install groovy)"
fi

# Shell scripts.
for script in "$here"/*.sh; do
  expect "${script#"$root/"} does not parse" bash -n "$script"
done

echo "android check: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
