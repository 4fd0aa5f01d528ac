#!/usr/bin/python3
"""A second CalDAV client for the sync tests (python3-caldav): the phone.

caldav_phone.py COLLECTION USER PASSWORD ACTION [ARGUMENTS]
  put UID            stores the iCalendar text read from standard input
  set UID NAME VALUE sets one property of the task's VTODO (empty: removes it)
  delete UID         deletes the task's item
  get UID            prints the item's text as the server holds it
  list               prints "UID<TAB>SUMMARY<TAB>STATUS", one task a line, sorted
"""
import sys

import caldav
from icalendar.prop import vText

collection, user, password, action, *arguments = sys.argv[1:]
client = caldav.DAVClient(url=collection, username=user, password=password)
calendar = caldav.Calendar(client=client, url=collection)

if action == "put":
    calendar.save_todo(sys.stdin.read())
elif action == "set":
    uid, name, value = arguments
    todo = calendar.todo_by_uid(uid)
    component = todo.icalendar_instance.walk("VTODO")[0]
    if name in component:
        del component[name]
    if value:
        component[name] = vText(value)
    todo.save()
elif action == "delete":
    calendar.todo_by_uid(arguments[0]).delete()
elif action == "get":
    todo = calendar.todo_by_uid(arguments[0])
    todo.load()
    sys.stdout.write(todo.data)
elif action == "list":
    lines = []
    for todo in calendar.todos(include_completed=True):
        component = todo.icalendar_instance.walk("VTODO")[0]
        lines.append("\t".join(str(component.get(name, "")) for name in ("UID", "SUMMARY", "STATUS")))
    for line in sorted(lines):
        print(line)
else:
    sys.exit("unknown action " + action)
