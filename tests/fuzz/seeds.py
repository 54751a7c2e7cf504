#!/usr/bin/env python3
"""Writes the seed corpora (seeds.py OUT_DIR): the JSON and clock texts the tests and content hold."""
import glob, hashlib, os, re, sys

src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
out = sys.argv[1] if len(sys.argv) > 1 else "corpus"
RAW = r'R"(\w*)\((.*?)\)\1"'

def read(pattern):
    for path in sorted(glob.glob(os.path.join(src, pattern), recursive=True)):
        yield open(path, encoding="utf-8").read()

def literals(pattern):
    for text in read(pattern):
        for m in re.finditer(RAW, text, re.S):
            yield m.group(2)
        for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
            yield bytes(m.group(1), "utf-8").decode("unicode_escape", "ignore")

def scenes_with_files(pattern):
    """Each test case's scene, followed by the content files the case adds ("\n@@path\ntext")."""
    for text in read(pattern):
        for chunk in re.split(r'\n(?=    \{"\w+",\n|TEST)', text):
            files = re.findall(r'"([\w/]+\.json)",\s*R"(\w*)\((.*?)\)\2"', chunk, re.S)
            extra = "".join("\n@@%s\n%s" % (p, t) for p, _, t in files)
            for m in re.finditer(RAW, chunk, re.S):
                if '"objects"' in m.group(2) and all(m.group(2) != t for _, _, t in files):
                    yield m.group(2) + extra

def write(target, texts, keep=lambda t: True):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    for t in texts:
        if t and keep(t):
            data = t.encode("utf-8", "surrogateescape")
            open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb").write(data)

json_like = lambda t: t.lstrip()[:1] in "{["
write("scene", literals("tests/platform/data/*.cpp"), lambda t: '"objects"' in t)
write("scene", scenes_with_files("tests/platform/data/*.cpp"))
write("scene", read("content/**/*.json"), lambda t: '"objects"' in t)
# Relay (the harness's component) runs event calls from start, update and onDestroy.
write("scene", [
    '{"objects": [{"prefab": "A", "id": "a"}, {"include": "levels/a.json"}]}\n@@prefabs/A.json\n'
    '{"objects": [{"name": "A", "components": [{"type": "Relay", "onUpdate": [{"target": '
    '{"path": ""}, "component": "Relay", "op": "Spawn", "arg": "B"}]}]}]}\n@@prefabs/B.json\n'
    '{"objects": [{"prefab": "A", "overrides": [{"path": "", "component": "Relay", '
    '"fields": {"limit": 1}}]}]}\n@@levels/a.json\n{"objects": [{"include": "levels/b.json"}]}'
    '\n@@levels/b.json\n{"objects": [{"name": "B", "components": [{"type": "Relay", "onStart": '
    '[{"target": {"path": ""}, "component": "SceneObject", "op": "destroy"}]}]}]}',
    '{"objects": [{"name": "R", "id": "r", "components": [{"type": "Relay", "watch": [{"ref": "r"}],'
    ' "anchor": {"ref": "k"}, "onStart": [{"target": {"ref": "k"}, "component": "Relay", "op": '
    '"Adopt", "arg": {"ref": "r"}}, {"target": {"ref": "r"}, "component": "Relay", "op": "Load", '
    '"arg": "Fuzz"}], "onDestroyed": [{"target": {"ref": "k"}, "component": "Relay", "op": "Kill",'
    ' "arg": {"ref": "k"}}]}]}, {"name": "K", "id": "k", "components": [{"type": "Relay", '
    '"onUpdate": [{"target": {"ref": "k"}, "component": "Relay", "op": "Keep"}]}]}]}',
])
write("input_script", read("tests/tools/data/*.json"))
write("input_script", literals("tests/tools/*.cpp"), lambda t: t.lstrip().startswith("[{"))
write("input_script", re.findall(r"```json\n(.*?)```", next(read("README.md")), re.S))
write("preferences", literals("tests/platform/services/preferences_test.cpp"))
write("device_profile", literals("tests/platform/services/device_profile_test.cpp"), json_like)
write("device_profile", literals("tests/platform/services/wall_clock_test.cpp"))
write("save_file", literals("tests/core/save_file_test.cpp"), json_like)
write("save_file", literals("tests/core/command_line_test.cpp"), json_like)
write("autoplay_solution", read("content/solutions/**/*.json"))
write("autoplay_solution", literals("tests/tools/autoplay_solution_test.cpp"), json_like)
