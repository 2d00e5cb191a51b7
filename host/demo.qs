# The headless demo of scripts/run.sh: a first launch from the splash into the town, with a
# screenshot at each step. Screenshots land in the current directory.
wait 0.3
shot 01-splash.png
wait 1.5
shot 02-after-start-up.png
wait 2
shot 03-town.png
