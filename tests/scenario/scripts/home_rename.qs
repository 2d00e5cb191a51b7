# The player renames herself with the pencil: the name plate empties, what she types replaces the
# name (the space is refused, as is anything past ten characters) and is kept.
wait 2
tap-image general/street_mark.png 1
wait 3
expect-text Quillora
tap-image home/edit_00.png
wait 0.5
expect-no-text Quillora
type Mia Rose_2026xyz
wait 0.5
expect-text MiaRose_20
expect-no-text Quillora
