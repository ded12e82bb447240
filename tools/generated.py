"""The write-or-check step that the content generators share (make_levels.py, make_editor.py).

A generator builds every file it owns as text; each is written only where it differs from the
file on disk, or with --check only reported, which is how the tests keep the shipped files up
to date with their generator. After a write the data's index is brought up to date, since a
generator may add or remove scenes and templates.
"""

import os


def write_or_check(files, check, root):
    """Writes each path of `files` whose text differs from the file on disk (or, with `check`,
    writes nothing), prints each changed path relative to `root` and returns the exit code:
    1 when `check` found a change, else 0. `root` is the repository (its data is root/assets)."""
    changed = []
    for path, text in files.items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        changed.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    for p in changed:
        print(("would change " if check else "wrote ") + os.path.relpath(p, root))
    if changed and not check:
        import make_index  # new or removed scenes and templates go into the data's index
        make_index.write_index(os.path.join(root, "assets"))
    return 1 if check and changed else 0
