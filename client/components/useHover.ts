import { useCallback, useState } from 'react';

export function useHover() {
  const [isHovered, setHovered] = useState(false);
  const onHoverIn = useCallback(() => setHovered(true), []);
  const onHoverOut = useCallback(() => setHovered(false), []);
  return { isHovered, onHoverIn, onHoverOut };
}
