// Runs app/build.gradle without Gradle: the Gradle and Android plugin calls it makes are recorded by a
// stand-in and printed one per line ("android.defaultConfig.applicationId = com.tavrel.puzzle"), so
// android/check.sh can see what the build would hand to the Android plugin and to CMake.
//   groovy android/dry_run.groovy [key=value ...]      the pairs act as -P<key>=<value>
// The stand-in knows nothing of the Android plugin: it checks the script's own logic (settings, folders,
// version, assets), not that the plugin accepts the calls.

class GradleException extends RuntimeException {
    GradleException(String message) { super(message) }
}

enum JavaVersion { VERSION_1_8, VERSION_11, VERSION_17 }

// Records every property set and method called below a DSL block; a closure argument opens a nested block.
class Recorder {
    static List<String> lines = []
    String where
    File moduleDir
    Map<String, Recorder> children = [:]

    Recorder child(String name) {
        children.computeIfAbsent(name) { new Recorder(where: "${where}.${name}", moduleDir: moduleDir) }
    }

    static String show(value) {
        value instanceof Collection || value instanceof Object[] ? (value as List).collect { show(it) }.join(' ') : String.valueOf(value)
    }

    def file(Object relative) { new File(moduleDir, relative.toString()).canonicalFile }

    def methodMissing(String name, Object args) {
        List list = args as List
        if (list && list.last() instanceof Closure) {
            Recorder block = child(name)
            Closure body = (Closure) list.last().clone()
            body.delegate = block
            body.resolveStrategy = Closure.DELEGATE_FIRST
            body.call()
            return block
        }
        lines << "${where}.${name}(${show(list)})".toString()
        return null
    }

    def propertyMissing(String name, Object value) { lines << "${where}.${name} = ${show(value)}".toString() }

    def propertyMissing(String name) { child(name) }
}

File androidDir = new File(getClass().protectionDomain.codeSource.location.toURI()).parentFile.canonicalFile
File appDir = new File(androidDir, 'app')

Properties gradleProperties = new Properties()
new File(androidDir, 'gradle.properties').withInputStream { gradleProperties.load(it) }
Map<String, String> commandLine = args.collectEntries { String pair -> def kv = pair.split('=', 2); [(kv[0]): kv.length > 1 ? kv[1] : ''] }

def rootProject = [file: { Object p -> new File(p.toString()).isAbsolute() ? new File(p.toString()) : new File(androidDir, p.toString()).canonicalFile }]
def project = [findProperty: { String key -> commandLine.containsKey(key) ? commandLine[key] : gradleProperties.getProperty(key) }]
def gradle = [startParameter: [projectProperties: commandLine]]
def logger = [lifecycle: { String message -> Recorder.lines << "lifecycle: ${message}".toString() },
              warn     : { String message -> Recorder.lines << "warn: ${message}".toString() }]

Recorder android = new Recorder(where: 'android', moduleDir: appDir)
Binding binding = new Binding([
    rootProject: rootProject, project: project, gradle: gradle, logger: logger,
    plugins    : { Closure c -> },
    android    : { Closure c ->
        Closure body = (Closure) c.clone()
        body.delegate = android
        body.resolveStrategy = Closure.DELEGATE_FIRST
        body.call()
    },
])

GroovyShell shell = new GroovyShell(this.class.classLoader, binding)
try {
    shell.evaluate(new File(appDir, 'build.gradle'))
} catch (GradleException e) {
    println "GradleException: ${e.message}"
    System.exit(1)
}
Recorder.lines.each { println it }
