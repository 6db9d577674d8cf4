import { lazy, Suspense, useCallback, useEffect, useState } from 'react';
import { isDesktopShell } from '@/desktop';
import { clampMenuPosition, type MenuPosition } from './menuPosition';

// The menu itself is fetched on the first right-click; until then only the listener is loaded.
const OpenMenu = lazy(() => import('./OpenMenu').then((module) => ({ default: module.OpenMenu })));

/** The right-click menu of both desktop windows, in place of the web view's own. */
export function DesktopContextMenu() {
  const [inDesktop] = useState(isDesktopShell);
  const [position, setPosition] = useState<MenuPosition | null>(null);

  useEffect(() => {
    if (!inDesktop) return undefined;
    const onContextMenu = (event: MouseEvent) => {
      event.preventDefault();
      setPosition(clampMenuPosition(event.clientX, event.clientY, window.innerWidth, window.innerHeight));
    };
    document.addEventListener('contextmenu', onContextMenu);
    return () => document.removeEventListener('contextmenu', onContextMenu);
  }, [inDesktop]);

  const close = useCallback(() => setPosition(null), []);
  if (!inDesktop || !position) return null;
  return (
    <Suspense fallback={null}>
      <OpenMenu position={position} onClose={close} />
    </Suspense>
  );
}
