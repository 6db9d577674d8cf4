// A route file whose code is fetched when its route is first shown (or prefetched), not
// with the entry: each screen area becomes a chunk of its own.
import { Component, lazy, Suspense, useState, type ComponentType, type ReactNode } from 'react';
import { RouteLoadError } from './RouteLoadError';

export interface RouteModule {
  default: ComponentType;
}

export type RouteLoader = () => Promise<RouteModule>;

/** A route file's code could not be fetched or run (a chunk missing from the build, a broken network). */
export class RouteChunkError extends Error {
  constructor(cause: unknown) {
    super('the code of this route could not be loaded', { cause });
    this.name = 'RouteChunkError';
  }
}

interface BoundaryState {
  error: unknown;
}

/**
 * Shows a failed chunk as an error the learner can act on. Every other error goes on to the
 * route's own error boundary (RouteErrorBoundary.tsx), as it would without this one.
 */
export class RouteChunkBoundary extends Component<{ children: ReactNode }, BoundaryState> {
  override state: BoundaryState = { error: null };

  static getDerivedStateFromError(error: unknown): BoundaryState {
    return { error };
  }

  override componentDidCatch(error: unknown): void {
    if (error instanceof RouteChunkError) console.error('[routes] route code could not be loaded', error.cause);
  }

  override render() {
    const { error } = this.state;
    if (error === null) return this.props.children;
    if (error instanceof RouteChunkError) return <RouteLoadError />;
    // eslint-disable-next-line @typescript-eslint/only-throw-error -- the route's boundary gets the value exactly as it was thrown
    throw error;
  }
}

/** Stands where a route's code is still on its way: the frame's own background, nothing drawn. */
function RouteLoading() {
  return <div data-testid="route-loading" style={{ flex: 1 }} />;
}

export interface LazyRouteFile {
  /** Renders the route file's component; `children` render beside it once its code is there. */
  Component: ComponentType<{ children?: ReactNode }>;
  /** Fetches the code without showing it; answers when it is there. */
  preload: () => Promise<unknown>;
}

export function lazyRouteFile(load: RouteLoader): LazyRouteFile {
  let loaded: ComponentType | undefined;
  let pending: Promise<ComponentType> | undefined;
  const preload = (): Promise<ComponentType> => {
    pending ??= load().then(
      (module) => (loaded = module.default),
      (error: unknown) => {
        // A later visit tries again.
        pending = undefined;
        throw new RouteChunkError(error);
      },
    );
    return pending;
  };
  const Deferred = lazy(async () => ({ default: await preload() }));

  function LazyRoute({ children }: { children?: ReactNode }) {
    // Code fetched before (prefetched, or an earlier visit) renders at once: no fallback frame.
    const [Route] = useState<ComponentType>(() => loaded ?? Deferred);
    return (
      <RouteChunkBoundary>
        <Suspense fallback={<RouteLoading />}>
          <Route />
          {children}
        </Suspense>
      </RouteChunkBoundary>
    );
  }
  return { Component: LazyRoute, preload };
}
