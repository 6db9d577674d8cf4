// Test support: tests run in a time zone of their choosing. Node applies a changed TZ to the Date
// use that follows.
import { afterAll, beforeAll } from 'vitest';

/** Runs the tests of the enclosing describe block in `zone`, and puts the zone before back after them. */
export function inTimeZone(zone: string): void {
  let savedZone: string | undefined;
  beforeAll(() => {
    savedZone = process.env.TZ;
    process.env.TZ = zone;
  });
  afterAll(() => {
    if (savedZone === undefined) delete process.env.TZ;
    else process.env.TZ = savedZone;
  });
}
