import { useEffect, useRef, useState } from 'react';

/**
 * Hands the first available value to `adopt`, once; later values are ignored, so what the
 * learner changes in an open sheet is not overwritten by a refetch. Until then the answer is
 * false: a control that saves a whole list must wait, or it would save the defaults.
 */
export function useAdoptOnce<T>(source: T | undefined, adopt: (value: T) => void): boolean {
  const [adopted, setAdopted] = useState(false);
  const adoptRef = useRef(adopt);
  adoptRef.current = adopt;
  useEffect(() => {
    if (adopted || source === undefined) return;
    adoptRef.current(source);
    setAdopted(true);
  }, [adopted, source]);
  return adopted;
}
