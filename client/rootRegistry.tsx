// Named roots of the bundle. The page starts "main" itself; a host that shows a surface of its
// own starts another root by name. A root's code is fetched only when it is started.
import { StrictMode, type ComponentType } from 'react';
import { createRoot, type Root } from 'react-dom/client';

/** What a starter hands a root: plain values, checked by the root before use. */
export type RootProps = Readonly<Record<string, unknown>>;
export type RootLoader = () => Promise<ComponentType<RootProps>>;

const roots = new Map<string, RootLoader>();

export function registerRoot(name: string, load: RootLoader): void {
  roots.set(name, load);
}

export function registeredRootNames(): string[] {
  return [...roots.keys()];
}

/** Fetches the root's code and renders it into `container`; an unknown name is refused. */
export async function startRoot(name: string, container: Element, props: RootProps = {}): Promise<Root> {
  const load = roots.get(name);
  if (!load) throw new Error(`no root named "${name}" is registered`);
  const Component = await load();
  const root = createRoot(container);
  root.render(
    <StrictMode>
      <Component {...props} />
    </StrictMode>,
  );
  return root;
}
