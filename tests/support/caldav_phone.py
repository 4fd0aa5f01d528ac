#!/usr/bin/python3
"""A second CalDAV client for the sync tests (python3-caldav): the phone.

caldav_phone.py COLLECTION USER PASSWORD ACTION [ARGUMENTS]
  put UID            stores the iCalendar text read from standard input
  set UID NAME VALUE sets one property of the task's VTODO (empty: removes it)
  delete UID         deletes the task's item
  get UID            prints the item's text as the server holds it
  list               prints "UID<TAB>SUMMARY<TAB>STATUS", one task a line, sorted
  serve              runs actions read from standard input, one JSON object a
                     line ({"arguments": [ACTION, ARGUMENTS...], "input": TEXT}),
                     and answers each with one ({"output": TEXT} or
                     {"error": TEXT}): one start for many actions
"""
import io
import json
import sys
import traceback

import caldav
from icalendar.prop import vText


def act(calendar, action, arguments, text, out):
    if action == "put":
        calendar.save_todo(text)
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
        out.write(todo.data)
    elif action == "list":
        lines = []
        for todo in calendar.todos(include_completed=True):
            component = todo.icalendar_instance.walk("VTODO")[0]
            lines.append("\t".join(str(component.get(name, ""))
                                   for name in ("UID", "SUMMARY", "STATUS")))
        for line in sorted(lines):
            out.write(line + "\n")
    else:
        raise ValueError("unknown action " + action)


def serve(calendar):
    for line in sys.stdin:
        request = json.loads(line)
        out = io.StringIO()
        try:
            arguments = request["arguments"]
            act(calendar, arguments[0], arguments[1:], request.get("input", ""), out)
            answer = {"output": out.getvalue()}
        except Exception:
            answer = {"error": traceback.format_exc()}
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()


def main():
    collection, user, password, action, *arguments = sys.argv[1:]
    client = caldav.DAVClient(url=collection, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=collection)
    if action == "serve":
        serve(calendar)
    else:
        act(calendar, action, arguments, sys.stdin.read() if action == "put" else "", sys.stdout)


if __name__ == "__main__":
    main()
