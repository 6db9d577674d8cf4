import { useId, useState } from 'react';

let instanceCounter = 0;

/**
 * A key for SVG ids that is unique on the page: React's id stripped to letters and digits
 * plus a counter taken once per instance. Several pictures share one document, and a
 * filter id must resolve to the picture's own definition.
 */
export function useInstanceKey(withCounter = true): string {
  const id = useId().replace(/[^A-Za-z0-9]/g, '');
  const [count] = useState(() => (withCounter ? ++instanceCounter : 0));
  return withCounter ? `${id}${count}` : id;
}
